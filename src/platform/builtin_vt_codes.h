// The control strings of a console that speaks VT sequences itself (the
// Windows console with virtual terminal processing): a built-in table where
// there is no terminfo to ask.
#pragma once
#include <string>

#include "platform/terminal_codes.h"

namespace platform {

TerminalCodes builtinVtCodes();

// Taking the screen for the program (alternate screen, cursor hidden) and
// giving it back.
inline const std::string kVtEnter = "\x1b[?1049h\x1b[?25l";
inline const std::string kVtLeave = "\x1b[0m\x1b[?25h\x1b[?1049l";

}  // namespace platform
