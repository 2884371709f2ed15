// The real terminal's input: key bytes and wake-ups waited for together.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/terminal_tty.h"
#include "platform/terminfo_terminal.h"

namespace platform {

std::optional<InputEvent> TerminfoTerminal::deliver(const InputEvent& event) {
    lastModifiers_ = event.kind == InputEvent::Kind::Key     ? event.key.modifiers
                     : event.kind == InputEvent::Kind::Mouse ? event.mouse.modifiers
                                                             : 0;
    return event;
}

void TerminfoTerminal::handleWake() {
    char buf[64];
    bool continued = false;
    ssize_t n;
    while ((n = ::read(wakeRead_, buf, sizeof buf)) > 0)
        continued = continued || std::memchr(buf, 'C', std::size_t(n)) != nullptr;
    int w, h;
    if (tty::windowSize(w, h) && (w != width_ || h != height_)) {
        resizePending_ = true;
        newWidth_ = w;
        newHeight_ = h;
    } else if (continued) {
        write(writer_.repaint());
    }
    if (continued) showTitle();
}

bool TerminfoTerminal::readInput() {
    char buf[4096];
    ssize_t n = ::read(tty::kIn, buf, sizeof buf);
    if (n > 0) {
        parser_.feed(std::string_view(buf, std::size_t(n)), Clock::now());
        return true;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// Once: a signal asked the program to end, or the terminal has gone (that
// ends it as a hang-up would).
std::optional<InputEvent> TerminfoTerminal::takeEnd() {
    int sig = tty::record.endSignal;
    if (sig == 0 && lost_ && !endReported_) sig = SIGHUP;
    if (sig == 0) return std::nullopt;
    tty::record.endSignal = 0;
    endReported_ = true;
    InputEvent e;
    e.kind = InputEvent::Kind::End;
    e.end.reason = sig == SIGHUP ? EndReason::HangUp : EndReason::Terminate;
    e.end.exitStatus = 128 + sig;
    return e;
}

std::optional<InputEvent> TerminfoTerminal::waitEvent(int timeoutMs) {
    const TimePoint deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (auto e = takeEnd()) return deliver(*e);
        if (resizePending_) {
            resizePending_ = false;
            width_ = newWidth_;
            height_ = newHeight_;
            writer_.invalidate();
            return deliver(InputEvent::resized(width_, height_));
        }
        const TimePoint now = Clock::now();
        if (auto e = parser_.next(now)) return deliver(*e);
        // A modifier key went down or up by itself: no event, but the caller
        // wakes to show it.
        if (parser_.takeHeldChange() && parser_.reportsHeldModifiers()) break;
        int wait = -1;
        if (timeoutMs >= 0) {
            if (now >= deadline) break;
            wait = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        }
        const int escWait = parser_.msUntilTimeout(now);
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;

        // A terminal that has gone is not asked again: it would answer at once, forever.
        std::vector<pollfd> fds{{lost_ ? -1 : tty::kIn, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        for (const WakeSource& w : watched_)
            fds.push_back(
                {w.fd(), short(w.kind() == WakeSource::Kind::Writable ? POLLOUT : POLLIN), 0});
        int ready = ::poll(fds.data(), nfds_t(fds.size()), wait);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        if (fds[1].revents & POLLIN) handleWake();
        // A watched descriptor is the caller's to look at.
        const bool watchedReady =
            std::any_of(fds.begin() + 2, fds.end(), [](const pollfd& p) { return p.revents != 0; });
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !readInput()) lost_ = true;
        if (watchedReady) break;
    }
    lastModifiers_ = 0;
    return std::nullopt;
}

std::uint8_t TerminfoTerminal::shiftState() {
    std::uint8_t state = 0;
    if (linuxConsole_ && tty::readConsoleShiftState(state)) return state;
    if (parser_.reportsHeldModifiers()) return parser_.heldModifiers();
    return lastModifiers_;
}

}  // namespace platform
