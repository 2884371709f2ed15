// The DOS shell command on the host: the user's shell in the normal
// terminal, with the program's screen put away until it ends.
#pragma once
#include "platform/terminal.h"

namespace platform {

// The line shown above the shell.
inline constexpr const char* kShellReturnMessage = "Type EXIT to return to TALVEN...";

// Suspends the terminal, prints how to return, runs $SHELL (else /bin/sh)
// and waits for it, then resumes the terminal. Returns the shell's exit
// status, 128 + the signal that ended it, or -1 when it could not be started.
int runShell(Terminal& terminal);

}  // namespace platform
