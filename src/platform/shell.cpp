#include "platform/shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

void writeText(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// While the shell runs, the keyboard's signals belong to it, not to us.
class KeyboardSignalsIgnored {
  public:
    KeyboardSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (int i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &ignore, &saved_[i]);
    }
    ~KeyboardSignalsIgnored() {
        for (int i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &saved_[i], nullptr);
    }
    KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
    KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

    // In the child, before it becomes the shell.
    static void setDefaults() {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        for (int sig : kSignals) ::sigaction(sig, &dfl, nullptr);
        // Ignored by us so that a file size limit fails a save; the shell's
        // programs get the usual signal.
        ::sigaction(SIGXFSZ, &dfl, nullptr);
    }

  private:
    static constexpr int kCount = 4;
    static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU};
    struct sigaction saved_[kCount] {};
};

// A shell with job control may leave the terminal to a process group of its
// own; take it back so that reading keys does not stop us.
void reclaimTerminal() {
    if (::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
        ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

}  // namespace

int runShell(Terminal& terminal) {
    const char* env = std::getenv("SHELL");
    const std::string shell = env && *env ? env : "/bin/sh";

    terminal.suspend();
    writeText(STDOUT_FILENO, std::string(kShellReturnMessage) + "\n");
    int result = -1;
    {
        KeyboardSignalsIgnored ignored;  // SIGTTOU too, for reclaimTerminal
        const pid_t pid = ::fork();
        if (pid == 0) {
            KeyboardSignalsIgnored::setDefaults();
            char* const argv[] = {const_cast<char*>(shell.c_str()), nullptr};
            ::execvp(argv[0], argv);
            writeText(STDERR_FILENO, "Cannot run " + shell + ": " + std::strerror(errno) + "\n");
            ::_exit(127);
        }
        if (pid > 0) {
            int status = 0;
            pid_t done;
            while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
            }
            if (done == pid)
                result = WIFEXITED(status)     ? WEXITSTATUS(status)
                         : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                               : -1;
        } else {
            writeText(STDERR_FILENO,
                      std::string("Cannot start a shell: ") + std::strerror(errno) + "\n");
        }
        reclaimTerminal();
    }
    terminal.resume();
    return result;
}

}  // namespace platform
