#include "platform/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

int runShell(Terminal& terminal) {
    const char* env = std::getenv("SHELL");
    std::string shell = env && *env ? env : "/bin/sh";
    terminal.suspend();
    std::fputs("Type EXIT to return to TALVEN...\n", stdout);
    std::fflush(stdout);
    int status = -1;
    pid_t pid = fork();
    if (pid == 0) {
        execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    terminal.resume();
    return status;
}

}  // namespace platform
