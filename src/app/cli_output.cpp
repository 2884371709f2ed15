#include "app/cli_output.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {

#ifdef _WIN32

bool PrepareStandardStreams() {
    // The runtime's text mode would put a CR before every LF of the output
    // and end input at a Ctrl+Z: the streams carry bytes as they are.
    bool outClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) == -1) {
            if (fd == 1) outClosed = true;
            const int held = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
            if (held != -1 && held != fd) {
                ::_dup2(held, fd);
                ::_close(held);
            }
        }
        ::_setmode(fd, _O_BINARY);
    }
    return outClosed;
}

#else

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

#endif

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
