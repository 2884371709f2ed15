/*
 * Switches the terminal between the program's modes and the user's, and asks it for its size and
 * shift keys through ioctl. Ordinary code and signal handlers work on the one record, whose modes
 * and control strings must be filled in before enter() or leave() runs.
 */
#include "platform/terminal_tty.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/terminfo_terminal.h"

namespace platform::tty {

Record record;

void writeRaw(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd out{fd, POLLOUT, 0};
                ::poll(&out, 1, 100);
                continue;
            }
            return;  // the terminal is gone; nothing to save
        }
        p += w;
        n -= std::size_t(w);
    }
}

void leave() {
    if (!record.active) return;
    // Cleared before the writes, so a signal arriving during them finds nothing left to do and the
    // leave string is not sent twice.
    record.active = 0;
    writeRaw(kOut, record.leave, record.leaveLength);
    ::tcsetattr(kIn, TCSADRAIN, &record.saved);
}

void enter() {
    ::tcsetattr(kIn, TCSADRAIN, &record.raw);
    writeRaw(kOut, record.enter, record.enterLength);
    record.active = 1;
}

void takeBack() {
    if (!record.held) return;
    leave();
    enter();
    wake('C');
}

void wake(char why) {
    // Wake runs inside handlers, which may interrupt code that is about to look at errno.
    int saved = errno;
    if (record.wakeWrite >= 0 && ::write(record.wakeWrite, &why, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

bool windowSize(int& width, int& height) {
    winsize ws{};
    if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    width = ws.ws_col;
    height = ws.ws_row;
    return true;
}

bool readConsoleShiftState(std::uint8_t& state) {
#ifdef TIOCLINUX
    // The one byte carries the subcode in and the shift state out.
    char arg = 6;  // subcode: shift state
    if (::ioctl(kIn, TIOCLINUX, &arg) != 0) return false;
    state = consoleShiftBits(static_cast<unsigned char>(arg));
    return true;
#else
    (void)state;
    return false;
#endif
}

}  // namespace platform::tty
