// A web page has no shell to give the user: the command is disabled there,
// and a call that comes anyway starts nothing.
#include "platform/shell.h"

namespace platform {

int runShell(Terminal&) {
    return -1;
}

}  // namespace platform
