// The DOS shell command on the host: the user's shell in the normal terminal.
#pragma once
#include "platform/terminal.h"

namespace platform {

// Suspends the screen, runs $SHELL (else /bin/sh) until it exits, then takes
// the screen back. Returns the shell's exit status, or -1 when it could not run.
int runShell(Terminal& terminal);

}  // namespace platform
