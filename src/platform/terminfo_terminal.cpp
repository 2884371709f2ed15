/*
 * Sets up the real terminal, sends screens and titles to it, and hands it over to a shell and
 * back. The constructor settles mode, character set and size from the entry, the environment and
 * the tty. Screens pass from flush() through the writer to the tty, but not while suspended, and a
 * size change found on resuming is left pending for waitEvent() to report.
 */
#include "platform/terminfo_terminal.h"

#include <cctype>
#include <cstdlib>

#include "platform/keys.h"
#include "platform/terminal_tty.h"

namespace platform {
namespace {

bool hasUtf8Suffix(std::string_view locale) {
    // "en_US.UTF-8", or the codeset alone as macOS sets LC_CTYPE ("UTF-8").
    auto dot = locale.find('.');
    const std::string_view named = dot == std::string_view::npos ? locale : locale.substr(dot + 1);
    std::string codeset;
    for (char c : named) {
        // A modifier is no part of the codeset: "de_DE.UTF-8@euro" gives "utf8".
        if (c == '@') break;
        if (c != '-' && c != '_')
            codeset.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return codeset == "utf8";
}

// The entry's codes with the PC's colours given as this terminal and the
// user's environment allow.
TerminalCodes codesWithPalette(const TerminfoEntry& entry) {
    TerminalCodes codes = entry.codes();
    codes.palette = chooseColourPalette(codes.colors, entry.flag("RGB"), std::getenv("COLORTERM"),
                                        std::getenv("TALVEN_PALETTE"));
    return codes;
}

}  // namespace

// ---------------------------------------------------------------- facts

ScreenMode chooseScreenMode(int colors, const char* noColor) {
    // Too few colours outweighs NO_COLOR, and an empty NO_COLOR counts as unset.
    if (colors < 8) return ScreenMode::Mono;
    if (noColor && *noColor) return ScreenMode::BlackWhite;
    return ScreenMode::Color;
}

// The first variable that is set and not empty decides alone: LC_ALL=C gives false even when LANG
// names UTF-8.
bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    for (const char* v : {lcAll, lcCtype, lang})
        if (v && *v) return hasUtf8Suffix(v);
    return false;
}

std::uint8_t consoleShiftBits(int state) {
    // Bits of the console's state: 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, 4 left
    // Shift, 5 right Shift, 6 left Ctrl, 7 right Ctrl.
    std::uint8_t bits = 0;
    if (state & 0x10) bits |= kbLeftShift;
    if (state & 0x20) bits |= kbRightShift;
    // Plain Shift counts as the left key only when neither side is reported: 0x21 gives right
    // Shift alone, 0x01 gives left.
    if ((state & 0x01) && !(bits & (kbLeftShift | kbRightShift))) bits |= kbLeftShift;
    if (state & (0x04 | 0x40 | 0x80)) bits |= kbCtrlShift;
    if (state & (0x08 | 0x02)) bits |= kbAltShift;
    return bits;
}

// ---------------------------------------------------------------- terminal

TerminfoTerminal::TerminfoTerminal(Key, std::unique_ptr<TerminfoEntry> entry, int wakeRead,
                                   bool utf8, TitleCodes title)
    : entry_(std::move(entry)),
      wakeRead_(wakeRead),
      mode_(chooseScreenMode(entry_->codes().colors, std::getenv("NO_COLOR"))),
      writer_(codesWithPalette(*entry_), mode_,
              utf8 ? Charset::Utf8
                   : (entry_->string("acsc").empty() ? Charset::Ascii : Charset::LineDrawing)),
      parser_(utf8, InputParser::escDelayFrom(std::getenv("ESCDELAY"))) {
    // Without a usable answer from the tty the entry's size serves, and failing that 80 by 25.
    if (!tty::windowSize(width_, height_)) {
        width_ = entry_->number("cols") > 0 ? entry_->number("cols") : 80;
        height_ = entry_->number("lines") > 0 ? entry_->number("lines") : 25;
    }
    std::uint8_t state;
    // Only whether the request succeeds matters here; the state itself is not used.
    linuxConsole_ = tty::readConsoleShiftState(state);
    utf8_ = utf8;
    titleCodes_ = std::move(title);
}

TerminfoTerminal::~TerminfoTerminal() {
    // Cleared first, so a continue signal during the shutdown does not take the terminal back. The
    // old handlers return before the pipe closes, because ours write to it.
    tty::record.held = 0;
    tty::leave();
    restoreSignals();
    ::close(wakeRead_);
    ::close(tty::record.wakeWrite);
    tty::record.wakeWrite = -1;
    tty::record.open = 0;
}

void TerminfoTerminal::write(std::string_view bytes) {
    tty::writeRaw(tty::kOut, bytes.data(), bytes.size());
}

void TerminfoTerminal::flush(std::span<const Cell> cells, int cursorX, int cursorY,
                             bool cursorVisible) {
    // Cells laid out for another size are dropped whole, as the writer would read them with the
    // wrong width.
    if (suspended_ || cells.size() != std::size_t(width_) * std::size_t(height_)) return;
    takeAnswers();
    writer_.update(cells, width_, height_, cursorX, cursorY, cursorVisible,
                   [this](std::string_view piece) { write(piece); });
}

void TerminfoTerminal::suspend() {
    if (suspended_) return;
    tty::record.held = 0;
    tty::leave();
    suspended_ = true;
    // What the terminal shows after this is not ours, so the next update cannot build on the last
    // screen.
    writer_.invalidate();
}

void TerminfoTerminal::resume() {
    if (!suspended_) return;
    suspended_ = false;
    tty::record.held = 1;
    tty::enter();
    int w, h;
    if (tty::windowSize(w, h) && (w != width_ || h != height_)) {
        // The old screen no longer fits, so no repaint; waitEvent() adopts the new size and
        // reports it.
        resizePending_ = true;
        newWidth_ = w;
        newHeight_ = h;
    } else {
        write(writer_.repaint());
    }
    showTitle();
}

void TerminfoTerminal::setTitle(std::string_view utf8) {
    if (!titleCodes_.usable()) return;
    // Kept even while suspended, so that resume() can show it.
    title_ = titleText(utf8, utf8_);
    if (!suspended_) showTitle();
}

void TerminfoTerminal::showTitle() {
    if (titleCodes_.usable() && !title_.empty())
        write(titleCodes_.start + title_ + titleCodes_.end);
}

}  // namespace platform
