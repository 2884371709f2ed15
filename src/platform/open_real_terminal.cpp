// Taking over the real terminal: the checks, the raw modes, the control
// strings that switch our modes on and off, and the wake-up pipe.
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/shell_quote.h"
#include "platform/terminal_tty.h"
#include "platform/terminfo_terminal.h"

namespace platform {
namespace {

struct ControlStrings {
    std::string enter, leave;
};

bool streamsUsable(std::string& error) {
    if (!::isatty(tty::kIn)) {
        error = "Standard input is not a terminal.";
        return false;
    }
    if (!::isatty(tty::kOut)) {
        error = "Standard output is not a terminal.";
        return false;
    }
    if (tty::record.open) {
        error = "The terminal is already in use.";
        return false;
    }
    return true;
}

std::unique_ptr<TerminfoEntry> loadEntry(std::string& error) {
    const char* termName = std::getenv("TERM");
    if (!termName || !*termName) {
        error = "TERM is not set, so the terminal type is unknown.";
        return nullptr;
    }
    auto entry = TerminfoEntry::load(termName, tty::kOut, error);
    if (!entry) {
        error = "Cannot use the terminal: " + error + ".";
        return nullptr;
    }
    if (entry->string("cup").empty()) {
        error = "Terminal type " + shellQuoted(entry->name(), QuoteWhen::Always) +
                " cannot move the cursor.";
        return nullptr;
    }
    return entry;
}

bool openWakePipe(int (&pipeFds)[2], std::string& error) {
    if (::pipe(pipeFds) != 0) {
        error = std::string("Cannot set up the terminal: ") + std::strerror(errno) + ".";
        return false;
    }
    for (int fd : pipeFds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

// Raw keys: no echo, no line editing, Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q
// arrive as bytes, output goes out untouched.
termios rawModes(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &=
        ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

ControlStrings controlStrings(const TerminfoEntry& entry, const TitleCodes& title) {
    const bool console = std::string_view(entry.name()).starts_with("linux");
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
    // Where the alternate screen is missing or switched off (GNU screen by
    // default), the shell goes on below the last row, as after curses
    // programs: the cursor to its start (a row past the end stops at the
    // last), and the line ended. On an alternate screen this is not seen.
    const TerminalCodes codes = entry.codes();
    const std::string lastRow = codes.moveTo ? codes.moveTo(0, 9998) + "\r\n" : std::string();
    return {title.save + entry.string("smcup") + entry.string("enacs") + entry.string("civis") +
                entry.string("sgr0") + entry.string("clear") + mouseOn + metaOn + keysOn,
            keysOff + mouseOff + metaOff + entry.string("sgr0") + entry.string("rmacs") +
                entry.string("cnorm") + lastRow + entry.string("rmcup") + title.restore};
}

bool copyInto(char (&dest)[512], std::size_t& length, const std::string& s) {
    if (s.size() > sizeof dest) return false;
    std::memcpy(dest, s.data(), s.size());
    length = s.size();
    return true;
}

// What the signal handlers need to give the terminal back, in the shared record.
bool recordTty(const termios& saved, const ControlStrings& strings, int wakeWrite,
               std::string& error) {
    tty::record.saved = saved;
    tty::record.raw = rawModes(saved);
    if (!copyInto(tty::record.enter, tty::record.enterLength, strings.enter) ||
        !copyInto(tty::record.leave, tty::record.leaveLength, strings.leave)) {
        error = "Cannot use the terminal: its control strings are too long.";
        return false;
    }
    tty::record.wakeWrite = wakeWrite;
    tty::record.endSignal = 0;
    tty::record.open = 1;
    return true;
}

void restoreAtExit() {
    tty::record.held = 0;
    tty::leave();
}

}  // namespace

std::unique_ptr<Terminal> openRealTerminal(std::string& error) {
    if (!streamsUsable(error)) return nullptr;
    auto entry = loadEntry(error);
    if (!entry) return nullptr;
    termios saved{};
    if (::tcgetattr(tty::kIn, &saved) != 0) {
        error = std::string("Cannot read the terminal modes: ") + std::strerror(errno) + ".";
        return nullptr;
    }
    int pipeFds[2];
    if (!openWakePipe(pipeFds, error)) return nullptr;
    std::uint8_t shiftState;
    const char* tmux = std::getenv("TMUX");
    const TitleCodes title =
        titleCodes(*entry, tty::readConsoleShiftState(shiftState), tmux && *tmux);
    if (!recordTty(saved, controlStrings(*entry, title), pipeFds[1], error)) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return nullptr;
    }

    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;

    const bool utf8 =
        localeIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    auto terminal = std::make_unique<TerminfoTerminal>(TerminfoTerminal::Key{}, std::move(entry),
                                                       pipeFds[0], utf8, title);
    terminal->installSignals();
    tty::record.held = 1;
    tty::enter();
    terminal->probeRepeat();
    return terminal;
}

}  // namespace platform
