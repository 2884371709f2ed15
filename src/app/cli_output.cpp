#include "app/cli_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {

bool PrepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit fails the save ("File too large"), it does not end
    // the command half way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    bool outClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) outClosed = true;
        const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held != -1 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
    return outClosed;
}

TCliOutput::TCliOutput(std::FILE* to, bool closed)
    : to_(to), error_(closed ? EBADF : 0), terminal_(!closed && ::isatty(::fileno(to)) == 1) {}

bool TCliOutput::write(std::string_view text) {
    if (error_ != 0) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), to_) != text.size() || std::fflush(to_) != 0) {
        error_ = errno != 0 ? errno : EIO;
        std::clearerr(to_);
    }
    return error_ == 0;
}

int TCliOutput::finish(int code) {
    if (error_ == 0) write("");
    if (error_ == 0) return code;
    if (error_ == EPIPE) return kReaderGoneStatus;
    ReportError(std::string("write error: ") + std::strerror(error_));
    return 1;
}

std::string ErrorLine(const std::string& text) {
    return "talven: " + text + "\n";
}

void ReportError(const std::string& text) {
    const std::string line = ErrorLine(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace app
