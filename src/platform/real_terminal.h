// The host's own terminal, whichever the build has: a terminal or console
// window on standard input and output.
#pragma once
#include <memory>
#include <string>

#include "platform/terminal.h"

namespace platform {

// The terminal on standard input and output, taken over for the full-screen
// program until the object dies; null with a one-line reason when there is
// no usable terminal.
std::unique_ptr<Terminal> openRealTerminal(std::string& error);

}  // namespace platform
