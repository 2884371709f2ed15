/*
 * Runs a full-screen display on a Unix terminal through terminfo strings and raw tty modes, and
 * gives the terminal back however the program ends. openRealTerminal checks the terminal, fills
 * one shared record with the modes and control strings, installs the signal handlers and only then
 * switches the modes on. Handlers restore the terminal from that record and send a byte down a
 * pipe; waitEvent polls the pipe beside the keyboard, feeds what it reads to the parser and
 * returns one event at a time. Frames go out through flush, which follows the size that waitEvent
 * last reported.
 */
#include "platform/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/keys.h"

namespace platform {
namespace {

// The tty as the signal handlers must be able to restore it. Signal handlers
// cannot reach an owner, so this one record is shared with them; it holds
// only plain bytes and is changed with the signals' effects in mind.
struct TtyRecord {
    volatile std::sig_atomic_t active = 0;  // our modes are on the terminal
    volatile std::sig_atomic_t open = 0;    // a NcursesTerminal exists
    termios saved{};
    termios raw{};
    // Fixed arrays, because a signal handler must not allocate. The strings are not terminated, so
    // the length beside each one is the only mark of its end.
    char enter[512] = {};
    std::size_t enterLength = 0;
    char leave[512] = {};
    std::size_t leaveLength = 0;
    int wakeWrite = -1;
};
TtyRecord tty;

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Sends everything despite short writes and interruptions. It uses only write and poll, which a
// signal handler may call.
void writeRaw(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                // The descriptor is non-blocking and full: wait up to 100 ms for room, then try
                // again whatever poll said.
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

// These two are safe inside signal handlers.
void leaveTty() {
    // Makes a repeated call harmless: the destructor, suspend, the exit hook and the handlers can
    // each call this without knowing whether another already has.
    if (!tty.active) return;
    tty.active = 0;
    // The string goes out while output processing is still off, so its bytes are not altered.
    // TCSADRAIN then lets them leave before the saved modes return.
    writeRaw(kOut, tty.leave, tty.leaveLength);
    ::tcsetattr(kIn, TCSADRAIN, &tty.saved);
}

void enterTty() {
    ::tcsetattr(kIn, TCSADRAIN, &tty.raw);
    // Raw modes are already on here, because the string ends with a question to some terminals,
    // and with echo still on their answer would show on the screen.
    writeRaw(kOut, tty.enter, tty.enterLength);
    tty.active = 1;
}

// Called from handlers, so it keeps errno: the interrupted code may be between a failed call and
// its look at errno. The byte says why: 'W' for a window change, 'C' for a continue.
void wake(char why) {
    int saved = errno;
    if (tty.wakeWrite >= 0 && ::write(tty.wakeWrite, &why, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

// Only leaves a note; handleWake asks for the new size later, outside the handler.
extern "C" void onWindowChange(int) {
    wake('W');
}

// SIGTERM, SIGHUP and their kind: give the terminal back and end, touching no file.
extern "C" void onTerminate(int sig) {
    // _exit runs no destructors and no exit hooks, which could touch data the signal interrupted
    // halfway. The status follows the shell's custom: SIGTERM, 15, gives 143.
    leaveTty();
    ::_exit(128 + sig);
}

// A crash: give the terminal back, then let the signal do what it does.
// Installed with SA_RESETHAND | SA_NODEFER, so the raise is the default action.
extern "C" void onFatal(int sig) {
    leaveTty();
    ::raise(sig);
    ::_exit(128 + sig);
}

// A stop from outside (kill -TSTP): normal terminal while stopped, ours again
// after the continue, with a full repaint.
extern "C" void onStop(int) {
    int saved = errno;
    // While suspended our modes are off, and a stop and continue must not switch them on.
    const bool wasActive = tty.active;
    leaveTty();
    struct sigaction dfl {
    }, ours{};
    // The default action has to be in place for the raise below to stop the process; our own
    // action is kept in ours and put back after the continue.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, &ours);
    // SIGTSTP is blocked while its own handler runs. Without unblocking it, the raise would stay
    // pending until this handler returned, and the process would not stop here.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    ::sigaction(SIGTSTP, &ours, nullptr);
    if (wasActive) {
        enterTty();
        // The size may be unchanged after a continue, so this byte is what makes handleWake
        // repaint.
        wake('C');
    }
    errno = saved;
}

// Covers a call to exit() that leaves the terminal object undestroyed.
void restoreAtExit() {
    leaveTty();
}

bool copyInto(char (&dest)[512], std::size_t& length, const std::string& s) {
    // Refuses a string that is too long instead of cutting a control sequence in half. Exactly 512
    // bytes still fit, since no terminator is stored.
    if (s.size() > sizeof dest) return false;
    std::memcpy(dest, s.data(), s.size());
    length = s.size();
    return true;
}

bool windowSize(int& width, int& height) {
    winsize ws{};
    // A terminal that doesn't know its size may report 0 by 0, which counts as failure. On failure
    // width and height keep their values.
    if (::ioctl(kOut, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    width = ws.ws_col;
    height = ws.ws_row;
    return true;
}

// The result also tells whether standard input is the Linux console, since the request fails
// elsewhere; the constructor uses it for that.
bool readConsoleShiftState(std::uint8_t& state) {
#ifdef TIOCLINUX
    // One byte serves both ways: it carries the subcode in, and the kernel writes the shift state
    // over it.
    char arg = 6;  // subcode: shift state
    if (::ioctl(kIn, TIOCLINUX, &arg) != 0) return false;
    state = consoleShiftBits(static_cast<unsigned char>(arg));
    return true;
#else
    (void)state;
    return false;
#endif
}

// Compares the codeset without case, hyphens and underscores, and stops at a modifier:
// "de_DE.UTF-8@euro" gives "utf8". A name without a dot, such as "C", is not UTF-8.
bool hasUtf8Suffix(std::string_view locale) {
    auto dot = locale.find('.');
    if (dot == std::string_view::npos) return false;
    std::string codeset;
    for (char c : locale.substr(dot + 1)) {
        if (c == '@') break;
        if (c != '-' && c != '_')
            codeset.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return codeset == "utf8";
}

}  // namespace

// ---------------------------------------------------------------- facts

ScreenMode chooseScreenMode(int colors, const char* noColor) {
    // Too few colours wins over NO_COLOR: a terminal with 2 colours is Mono whatever the variable
    // says.
    if (colors < 8) return ScreenMode::Mono;
    // An empty NO_COLOR counts as unset.
    if (noColor && *noColor) return ScreenMode::BlackWhite;
    return ScreenMode::Color;
}

bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=en_US.UTF-8
    // gives false.
    for (const char* v : {lcAll, lcCtype, lang})
        if (v && *v) return hasUtf8Suffix(v);
    return false;
}

std::string stripPadding(std::string_view cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
            std::size_t end = cap.find('>', i + 2);
            if (end != std::string_view::npos &&
                cap.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
                    std::string_view::npos) {
                // Stands on the '>', and the loop's own step moves past it.
                i = end;
                continue;
            }
        }
        out.push_back(cap[i]);
    }
    return out;
}

std::uint8_t consoleShiftBits(int state) {
    // Bits of the console's state: 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, 4 left
    // Shift, 5 right Shift, 6 left Ctrl, 7 right Ctrl.
    std::uint8_t bits = 0;
    if (state & 0x10) bits |= kbLeftShift;
    if (state & 0x20) bits |= kbRightShift;
    // Bit 0 names no side, so it counts as left only when neither side's bit is set: 01h gives
    // left Shift, 21h gives right Shift alone.
    if ((state & 0x01) && !(bits & (kbLeftShift | kbRightShift))) bits |= kbLeftShift;
    if (state & (0x04 | 0x40 | 0x80)) bits |= kbCtrlShift;
    // AltGr is reported as Alt, as the state byte here has one bit for both.
    if (state & (0x08 | 0x02)) bits |= kbAltShift;
    return bits;
}

// ---------------------------------------------------------------- terminfo

std::unique_ptr<TerminfoEntry> TerminfoEntry::load(const std::string& name, int fd,
                                                   std::string& error) {
    // setupterm works through the global cur_term, so the earlier entry is remembered and selected
    // again if loading fails.
    TERMINAL* previous = cur_term;
    int status = 0;
    // With a status pointer given, setupterm returns its failure; without one it would print a
    // message and end the program.
    if (::setupterm(name.c_str(), fd, &status) != OK) {
        set_curterm(previous);
        error = status == 0 ? "unknown terminal type '" + name + "'"
                            : "no terminfo database for terminal type '" + name + "'";
        return nullptr;
    }
    TERMINAL* loaded = cur_term;
    return std::make_unique<TerminfoEntry>(Key{}, name, loaded);
}

TerminfoEntry::~TerminfoEntry() {
    auto* term = static_cast<TERMINAL*>(term_);
    // Cleared before the entry is freed, so that cur_term is not left pointing at freed memory.
    if (cur_term == term) set_curterm(nullptr);
    del_curterm(term);
}

// Terminfo lookups read whichever entry is in cur_term. Each query selects its own first, so that
// several entries can be loaded at once.
void TerminfoEntry::select() const {
    auto* term = static_cast<TERMINAL*>(term_);
    if (cur_term != term) set_curterm(term);
}

std::string TerminfoEntry::string(const char* capability) const {
    select();
    const char* s = tigetstr(capability);
    // Null means that the terminal lacks the capability, -1 that the name is not a string
    // capability; both come back as an empty string.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return stripPadding(s);
}

int TerminfoEntry::number(const char* capability) const {
    select();
    int n = tigetnum(capability);
    return n < 0 ? -1 : n;
}

bool TerminfoEntry::flag(const char* capability) const {
    select();
    return tigetflag(capability) > 0;
}

// The functions placed in the result keep a pointer to this entry, so they may be called only
// while it lives.
TerminalCodes TerminfoEntry::codes() const {
    TerminalCodes c;
    auto withParams = [this](std::string cap) {
        return [this, cap](int a, int b) {
            select();
            // tiparm returns a buffer that its next call reuses; stripPadding copies the text out
            // at once.
            const char* s = tiparm(cap.c_str(), a, b);
            return s ? stripPadding(s) : std::string();
        };
    };
    const std::string cup = string("cup");
    if (!cup.empty()) {
        auto move = withParams(cup);
        // cup takes the row first, moveTo the column: moveTo(5, 2) sends row 2, column 5.
        c.moveTo = [move](int x, int y) { return move(y, x); };
    }
    std::string setaf = string("setaf"), setab = string("setab");
    bool ansiOrder = true;
    // If either string is missing, both are replaced, so that foreground and background use the
    // same colour order.
    if (setaf.empty() || setab.empty()) {
        // The older pair numbers colours in the PC's order.
        setaf = string("setf");
        setab = string("setb");
        ansiOrder = false;
    }
    if (!setaf.empty() && !setab.empty()) {
        // Only the low three bits are reordered. Colour 9 splits into 1, which is converted, and
        // 8, which is added back.
        auto order = [ansiOrder](int ansi) {
            return ansiOrder ? ansi : pcToAnsiColor(ansi & 7) + (ansi & 8);  // an involution
        };
        auto fg = withParams(setaf), bg = withParams(setab);
        c.setForeground = [fg, order](int colour) { return fg(order(colour), 0); };
        c.setBackground = [bg, order](int colour) { return bg(order(colour), 0); };
        // A missing count arrives as -1 and becomes 0, which chooseScreenMode takes as Mono.
        c.colors = std::max(0, number("colors"));
    }
    c.reset = string("sgr0");
    c.bold = string("bold");
    c.reverse = string("rev");
    c.underline = string("smul");
    c.hideCursor = string("civis");
    c.showCursor = string("cnorm");
    c.acsOn = string("smacs");
    c.acsOff = string("rmacs");
    c.acsChars = string("acsc");
    // With am but no xenl, a character in the last column wraps at once, so filling the bottom
    // right cell scrolls the screen.
    c.lastCellScrolls = flag("am") && !flag("xenl");
    return c;
}

// ---------------------------------------------------------------- terminal

NcursesTerminal::NcursesTerminal(Key, std::unique_ptr<TerminfoEntry> entry, int wakeRead, bool utf8)
    : entry_(std::move(entry)),
      wakeRead_(wakeRead),
      mode_(chooseScreenMode(entry_->codes().colors, std::getenv("NO_COLOR"))),
      writer_(entry_->codes(), mode_,
              utf8 ? Charset::Utf8
                   : (entry_->string("acsc").empty() ? Charset::Ascii : Charset::LineDrawing)),
      parser_(utf8) {
    // The kernel's answer comes first, then the terminfo entry's size, then 80 by 25.
    if (!windowSize(width_, height_)) {
        width_ = entry_->number("cols") > 0 ? entry_->number("cols") : 80;
        height_ = entry_->number("lines") > 0 ? entry_->number("lines") : 25;
    }
    std::uint8_t state;
    linuxConsole_ = readConsoleShiftState(state);
}

NcursesTerminal::~NcursesTerminal() {
    // The order matters: the terminal is given back while our handlers still guard it, and they
    // are removed before the pipe they write to is closed. Clearing open lets openRealTerminal
    // succeed again.
    leaveTty();
    restoreSignals();
    ::close(wakeRead_);
    ::close(tty.wakeWrite);
    tty.wakeWrite = -1;
    tty.open = 0;
}

void NcursesTerminal::installSignals() {
    auto install = [this](int sig, void (*handler)(int), int flags) {
        struct sigaction sa {};
        sa.sa_handler = handler;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = flags;
        SavedAction old{sig, {}};
        // Only actions really replaced are remembered, so restoreSignals never sets one that was
        // not saved.
        if (::sigaction(sig, &sa, &old.action) == 0) saved_.push_back(old);
    };
    // SA_RESTART keeps a resize from failing reads and writes elsewhere in the program. waitEvent
    // still wakes, through the pipe.
    install(SIGWINCH, onWindowChange, SA_RESTART);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) install(sig, onTerminate, 0);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        install(sig, onFatal, SA_RESETHAND | SA_NODEFER);
    install(SIGTSTP, onStop, SA_RESTART);
}

void NcursesTerminal::restoreSignals() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        ::sigaction(it->signal, &it->action, nullptr);
    saved_.clear();
}

void NcursesTerminal::write(std::string_view bytes) {
    writeRaw(kOut, bytes.data(), bytes.size());
}

void NcursesTerminal::flush(std::span<const Cell> cells, int cursorX, int cursorY,
                            bool cursorVisible) {
    // A frame made for another size is dropped: 2000 cells for 80 by 25 no longer fit once the
    // size is 100 by 30. Nothing is sent while suspended, when the screen isn't ours.
    if (suspended_ || cells.size() != std::size_t(width_) * std::size_t(height_)) return;
    write(writer_.update(cells, width_, height_, cursorX, cursorY, cursorVisible));
}

std::optional<InputEvent> NcursesTerminal::deliver(const InputEvent& event) {
    // Kept for shiftState, which falls back on it where held keys cannot be asked for. A resize
    // carries no modifiers and sets 0.
    lastModifiers_ = event.kind == InputEvent::Kind::Key     ? event.key.modifiers
                     : event.kind == InputEvent::Kind::Mouse ? event.mouse.modifiers
                                                             : 0;
    return event;
}

void NcursesTerminal::handleWake() {
    char buf[64];
    bool continued = false;
    ssize_t n;
    // The read end is non-blocking, so this empties the pipe and stops. Any number of wake-ups is
    // handled as one, and a 'C' anywhere among them counts.
    while ((n = ::read(wakeRead_, buf, sizeof buf)) > 0)
        continued = continued || std::memchr(buf, 'C', std::size_t(n)) != nullptr;
    int w, h;
    // The new size is only noted. width_ and height_ change when waitEvent hands out the resize,
    // so until then the caller's frames still match. A changed size needs no repaint here, as the
    // old picture no longer fits.
    if (windowSize(w, h) && (w != width_ || h != height_)) {
        resizePending_ = true;
        newWidth_ = w;
        newHeight_ = h;
    } else if (continued) {
        write(writer_.repaint());
    }
}

bool NcursesTerminal::readInput() {
    char buf[4096];
    ssize_t n = ::read(kIn, buf, sizeof buf);
    if (n > 0) {
        parser_.feed(std::string_view(buf, std::size_t(n)), Clock::now());
        return true;
    }
    // An interrupted or empty read is no loss. End of file (0) and other errors give false, on
    // which waitEvent ends the program.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// A negative timeout waits without limit. A resize goes before parsed input.
std::optional<InputEvent> NcursesTerminal::waitEvent(int timeoutMs) {
    // Fixed once, so that wake-ups that bring no event do not lengthen the wait.
    const TimePoint deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (resizePending_) {
            resizePending_ = false;
            width_ = newWidth_;
            height_ = newHeight_;
            writer_.invalidate();
            InputEvent e;
            e.kind = InputEvent::Kind::Resize;
            e.mouse.x = width_;  // the new size travels in the mouse fields
            e.mouse.y = height_;
            return deliver(e);
        }
        const TimePoint now = Clock::now();
        // Asked before polling, because one read may bring several events, and poll knows nothing
        // of bytes already in the parser.
        if (auto e = parser_.next(now)) return deliver(*e);
        // A modifier key went down or up by itself: no event, but the caller
        // wakes to show it.
        if (parser_.takeHeldChange() && parser_.reportsHeldModifiers()) break;
        int wait = -1;
        if (timeoutMs >= 0) {
            if (now >= deadline) break;
            // Rounded up: with 0.4 ms left, rounding down would poll with 0 and spin until the
            // deadline.
            wait = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        }
        const int escWait = parser_.msUntilTimeout(now);
        // The shorter wait wins: with 500 ms left and a lone Esc due in 10, poll gets 10, and the
        // next round delivers the Esc.
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;

        pollfd fds[2] = {{kIn, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int ready = ::poll(fds, 2, wait);
        if (ready < 0 && errno != EINTR) break;
        // A timeout or a signal goes round again, where the parser and the deadline are looked at
        // with a fresh time.
        if (ready <= 0) continue;
        if (fds[1].revents & POLLIN) handleWake();
        // A hang-up must lead to a read too: poll would go on reporting it at once, and only the
        // failed read shows that the terminal has gone.
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !readInput()) {
            // The terminal has gone: end as on a hang-up.
            leaveTty();
            ::_exit(128 + SIGHUP);
        }
    }
    // Without an event, old modifiers must not linger in shiftState.
    lastModifiers_ = 0;
    return std::nullopt;
}

std::uint8_t NcursesTerminal::shiftState() {
    std::uint8_t state = 0;
    // The best source first: the console knows the keys as they are now, the key protocol tells of
    // each change, and the last event shows only what was held when it came.
    if (linuxConsole_ && readConsoleShiftState(state)) return state;
    if (parser_.reportsHeldModifiers()) return parser_.heldModifiers();
    return lastModifiers_;
}

void NcursesTerminal::suspend() {
    if (suspended_) return;
    leaveTty();
    suspended_ = true;
    // Whatever is shown meanwhile is unknown to the writer, so its picture of the screen no longer
    // counts.
    writer_.invalidate();
}

void NcursesTerminal::resume() {
    if (!suspended_) return;
    suspended_ = false;
    // The enter string clears the screen, so either a repaint or a pending resize has to follow.
    enterTty();
    int w, h;
    if (windowSize(w, h) && (w != width_ || h != height_)) {
        resizePending_ = true;
        newWidth_ = w;
        newHeight_ = h;
    } else {
        write(writer_.repaint());
    }
}

// ---------------------------------------------------------------- opening

std::unique_ptr<Terminal> openRealTerminal(std::string& error) {
    // Everything that can be refused is checked before the terminal is changed, so a null result
    // leaves its modes as they were, with the reason in error.
    if (!::isatty(kIn)) {
        error = "Standard input is not a terminal.";
        return nullptr;
    }
    if (!::isatty(kOut)) {
        error = "Standard output is not a terminal.";
        return nullptr;
    }
    // The handlers share a single record, so a second terminal would overwrite what the first
    // needs to restore.
    if (tty.open) {
        error = "The terminal is already in use.";
        return nullptr;
    }
    const char* termName = std::getenv("TERM");
    if (!termName || !*termName) {
        error = "TERM is not set, so the terminal type is unknown.";
        return nullptr;
    }
    auto entry = TerminfoEntry::load(termName, kOut, error);
    if (!entry) {
        error = "Cannot use the terminal: " + error + ".";
        return nullptr;
    }
    if (entry->string("cup").empty()) {
        error = "Terminal type '" + entry->name() + "' cannot move the cursor.";
        return nullptr;
    }
    termios saved{};
    if (::tcgetattr(kIn, &saved) != 0) {
        error = std::string("Cannot read the terminal modes: ") + std::strerror(errno) + ".";
        return nullptr;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        error = std::string("Cannot set up the terminal: ") + std::strerror(errno) + ".";
        return nullptr;
    }
    // Non-blocking at both ends: a handler must not hang on a full pipe, and handleWake must stop
    // at an empty one. Close-on-exec keeps the pipe out of programs started from here.
    for (int fd : pipeFds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    // Raw keys: no echo, no line editing, Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q
    // arrive as bytes, output goes out untouched.
    termios raw = saved;
    raw.c_iflag &=
        ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read returns as soon as one byte is there and has no timer of its own; waitEvent keeps the
    // time through poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    const bool utf8 =
        localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    const bool console = std::string_view(termName).starts_with("linux");
    // Mouse: button presses and releases, motion while a button is held,
    // reported in the SGR form. Outside the console, Alt is asked to come as
    // an Esc prefix (the old setting is saved and given back).
    const std::string mouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
    const std::string mouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
    const std::string metaOn = console ? "" : "\x1b[?1036s\x1b[?1036h";
    const std::string metaOff = console ? "" : "\x1b[?1036r";
    // The extended key protocol, where the terminal has it (others ignore
    // these): our flags pushed on the alternate screen's own stack, then the
    // question whose answer tells that it took them; popped before leaving.
    const std::string keysOn =
        console ? "" : "\x1b[>" + std::to_string(InputParser::kKeyProtocolRequest) + "u\x1b[?u";
    const std::string keysOff = console ? "" : "\x1b[<u";
    // smcup comes first, so that the clearing and the key flags apply to the alternate screen.
    const std::string enter = entry->string("smcup") + entry->string("enacs") +
                              entry->string("civis") + entry->string("sgr0") +
                              entry->string("clear") + mouseOn + metaOn + keysOn;
    // The key flags are popped first and rmcup comes last, since the flags belong to the screen
    // that rmcup leaves.
    const std::string leave = keysOff + mouseOff + metaOff + entry->string("sgr0") +
                              entry->string("rmacs") + entry->string("cnorm") +
                              entry->string("rmcup");

    // The record must be complete before installSignals and enterTty, which work from it.
    tty.saved = saved;
    tty.raw = raw;
    if (!copyInto(tty.enter, tty.enterLength, enter) ||
        !copyInto(tty.leave, tty.leaveLength, leave)) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        error = "Cannot use the terminal: its control strings are too long.";
        return nullptr;
    }
    tty.wakeWrite = pipeFds[1];
    tty.open = 1;

    // Registered once per process, however often a terminal is opened. A failed registration is
    // tried again at the next opening.
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;

    auto terminal = std::make_unique<NcursesTerminal>(NcursesTerminal::Key{}, std::move(entry),
                                                      pipeFds[0], utf8);
    // Handlers go in before the modes change, so that a signal arriving once our modes are on
    // finds them ready to undo those modes.
    terminal->installSignals();
    enterTty();
    return terminal;
}

}  // namespace platform
