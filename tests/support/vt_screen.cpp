/*
 * Plays a terminal in memory and checks that the bytes ScreenWriter sends for a series of frames
 * leave the right picture. feed passes escapes through escape to control and characters to print;
 * these share one grid of cells, a cursor, a pen and the state for delayed wrapping and repeats.
 * Scrolling and sequences outside the model throw instead of being passed over. replay runs one
 * writer against one screen, frame after frame, and compares the cells with what intended asks
 * for. The two replayMismatches differ in where the terminal's codes come from.
 */
#include "support/vt_screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/builtin_vt_codes.h"
#include "platform/cp437.h"
#include "platform/repeat_probe.h"
#ifndef _WIN32
#include "platform/terminfo_entry.h"
#endif

namespace testing_support {
namespace {

using platform::ScreenWriter;

// The DEC special graphics as terminfo's line-drawing letters mean them.
char32_t decGraphic(char c) {
    constexpr std::u32string_view glyphs = U"◆▒␉␌␍␊°±░␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";  // ` a .. ~
    // The table has one glyph for each letter in code order: 'q' is 17 past '`' and gives ─.
    if (c >= '`' && c <= '~') return glyphs[std::size_t(c - '`')];
    // These letters lie below the table's range. Other characters throw, so plain text sent while
    // line drawing is still on is noticed.
    switch (c) {
        case '+':
            return U'→';
        case ',':
            return U'←';
        case '-':
            return U'↑';
        case '.':
            return U'↓';
        case '0':
            return U'█';
    }
    throw std::runtime_error(std::string("no line-drawing glyph for '") + c + "'");
}

// Maps a colour parameter to the pen's numbering, where the bright colours follow the eight plain
// ones: 31 with base 30 is 1, 91 with base 82 is 9, and 102 with base 92 is 10.
int colour(int code, int base) {
    return code - base;
}

}  // namespace

VtScreen::VtScreen(int width, int height, VtBehaviour behaviour)
    : width_(width), height_(height), behaviour_(behaviour), cells_(std::size_t(width * height)) {}

// Blanks the cells from from up to but not including to on the cursor's row; the cursor stays. The
// range is cut to the row: at column 78 of 80, erasing five cells touches 78 and 79 only.
void VtScreen::erase(int from, int to) {
    for (int x = std::max(0, from); x < std::min(to, width_); ++x) {
        VtCell& c = cells_[std::size_t(y_ * width_ + x)];
        c = VtCell{};
        // Only the background survives an erase; the rest of the cell's pen goes back to its
        // defaults.
        if (behaviour_.eraseKeepsColor) c.pen.bg = pen_.bg;
    }
}

void VtScreen::print(char32_t ch) {
    const bool lineDrawing = shifted_ || g0LineDrawing_;
    if (lineDrawing && ch >= 0x20 && ch < 0x7F && ch != ' ') ch = decGraphic(char(ch));
    // A character in the last column leaves the cursor there, and the row changes only when
    // another one comes. So the bottom right cell can be filled without scrolling, and the
    // character after it throws.
    if (pendingWrap_) {
        if (y_ + 1 >= height_) throw std::runtime_error("the screen scrolled");
        x_ = 0;
        ++y_;
        pendingWrap_ = false;
    }
    cells_[std::size_t(y_ * width_ + x_)] = VtCell{ch, pen_};
    if (x_ + 1 < width_)
        ++x_;
    else
        pendingWrap_ = true;
    // The repeat control needs both: the glyph as shown, after any line-drawing translation, and
    // whether it came from that set.
    last_ = ch;
    lastWasLineDrawing_ = lineDrawing;
}

// Applies a colour and style list to the pen, from left to right. An empty parameter counts as 0,
// so an empty list resets the pen, and "1;" sets bold and then resets it.
void VtScreen::attributes(std::string_view params) {
    std::vector<int> p;
    std::size_t i = 0;
    // The loop runs once even for an empty string, and <= lets a trailing semicolon yield its
    // empty last parameter.
    do {
        std::size_t end = params.find(';', i);
        if (end == std::string_view::npos) end = params.size();
        const std::string_view v = params.substr(i, end - i);
        p.push_back(v.empty() ? 0 : std::stoi(std::string(v)));
        i = end + 1;
    } while (i <= params.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        const int a = p[k];
        if (a == 0)
            pen_ = {};
        else if (a == 1)
            pen_.bold = true;
        else if (a == 2)
            pen_.dim = true;
        else if (a == 22)
            pen_.bold = pen_.dim = false;
        else if (a == 4)
            pen_.underline = true;
        else if (a == 7)
            pen_.reverse = true;
        else if (a >= 30 && a <= 37)
            pen_.fg = colour(a, 30);
        else if (a >= 40 && a <= 47)
            pen_.bg = colour(a, 40);
        else if (a >= 90 && a <= 97)
            pen_.fg = colour(a, 82);
        else if (a >= 100 && a <= 107)
            pen_.bg = colour(a, 92);
        else if (a == 39)
            pen_.fg = -1;
        else if (a == 49)
            pen_.bg = -1;
        else if ((a == 38 || a == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (a == 38 ? pen_.fg : pen_.bg) = p[k + 2];
            // Steps over the 5 and the colour number; read as attributes of their own, the 5 would
            // throw.
            k += 2;
        } else if ((a == 38 || a == 48) && k + 4 < p.size() && p[k + 1] == 2) {
            (a == 38 ? pen_.fg : pen_.bg) =
                ScreenWriter::kDirectColour | p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4];
            // Red, green and blue are packed below the kDirectColour flag, which keeps them apart
            // from palette numbers: 1, 2, 3 become the flag with 0x010203.
            k += 4;
        } else {
            // A 38 or 48 with too few parameters after it ends up here too.
            throw std::runtime_error("unknown attribute " + std::to_string(a));
        }
    }
}

// Carries out one control sequence; params is the text between the bracket and the final letter.
void VtScreen::control(std::string_view params, char final) {
    if (!params.empty() && params[0] == '?') {
        if (final == 'h' || final == 'l' || final == 'c') return;  // cursor shape and modes
        throw std::runtime_error("unknown private control " + std::string(params) + final);
    }
    const std::size_t semi = params.find(';');
    auto number = [](std::string_view v, int fallback) {
        return v.empty() ? fallback : std::stoi(std::string(v));
    };
    // A missing number means 1 for moves and counts but 0 for the kind of erase or query, hence
    // two readings of the same parameter.
    const int n = number(params.substr(0, semi), 1);
    const int n0 = number(params.substr(0, semi), 0);
    if (final == 'b') {
        // These two checks come before the terminal's own behaviour, so a misplaced repeat throws
        // even where repeats are ignored.
        if (last_ == 0) throw std::runtime_error("a repeat after no character");
        if (lastWasLineDrawing_) throw std::runtime_error("a repeat in the line-drawing set");
        if (behaviour_.repeat == VtRepeat::Ignored) return;
        if (last_ >= 0x80 && behaviour_.repeat == VtRepeat::AsciiOnly) return;
        const char32_t ch = last_;
        const bool wasShifted = shifted_, wasG0 = g0LineDrawing_;
        shifted_ = g0LineDrawing_ = false;  // the glyph is repeated as it was drawn
        // Going through print makes repeats wrap and hit the screen's end as typed characters do.
        // "a" followed by a repeat of 3 shows four of them.
        for (int i = 0; i < n; ++i) print(ch);
        shifted_ = wasShifted;
        g0LineDrawing_ = wasG0;
        return;
    }
    last_ = 0;  // a repeat must follow its character at once
    if (final == 'm') return attributes(params);
    if (final == 'n' && params == "6") {
        // Rows and columns are reported from 1. With a wrap pending the column is still the last
        // one, equal to the width.
        report_ = platform::InputParser::Position{y_ + 1, x_ + 1};
        return;
    }
    if (final == 'c' && n0 == 0) return;  // device attributes: their answer is not modelled
    // Moves and erases cancel a pending wrap. Colour changes and position requests have returned
    // above, so they may stand between the last column's character and the next one.
    pendingWrap_ = false;
    switch (final) {
        case 'H':
            // Positions count from 1, and a missing column means the first: "5;10" gives row 4,
            // column 9, and "5" gives row 4, column 0.
            y_ = n - 1;
            x_ = semi == std::string_view::npos ? 0 : number(params.substr(semi + 1), 1) - 1;
            break;
        case 'G':
            x_ = n - 1;
            break;
        case 'd':
            y_ = n - 1;
            break;
        case 'A':
            y_ -= n;
            break;
        case 'B':
            y_ += n;
            break;
        case 'C':
            x_ += n;
            break;
        case 'D':
            x_ -= n;
            break;
        case 'X':
            erase(x_, x_ + n);
            break;
        case 'K':
            if (n0 != 0) throw std::runtime_error("erase other than to the end of the line");
            erase(x_, width_);
            break;
        default:
            throw std::runtime_error(std::string("unknown control ") + std::string(params) + final);
    }
    // Moves are not clamped as on a real terminal, so a miscounted move is reported. The check
    // also keeps the cursor a valid index into cells_ for the next print.
    if (x_ < 0 || x_ >= width_ || y_ < 0 || y_ >= height_)
        throw std::runtime_error("the cursor left the screen");
}

// Handles the escape at b[i] and returns the index just past it. A sequence must be complete
// within one feed, since a cut one throws.
std::size_t VtScreen::escape(std::string_view b, std::size_t i) {
    if (i + 1 >= b.size()) throw std::runtime_error("an unfinished escape");
    if (b[i + 1] == '(') {
        // '0' selects line drawing for G0, and another letter ends it. The character set changes,
        // so a repeat may not reach back across it.
        g0LineDrawing_ = b.at(i + 2) == '0';
        last_ = 0;
        return i + 3;
    }
    if (b[i + 1] == 'M') {  // reverse index: up a row
        if (y_ == 0) throw std::runtime_error("the screen scrolled back");
        --y_;
        last_ = 0;
        pendingWrap_ = false;
        return i + 2;
    }
    if (b[i + 1] != '[') throw std::runtime_error(std::string("unknown escape ") + b[i + 1]);
    // For ESC [ 5 ; 1 0 H at index 0, j stops at 6 on the H, control gets "5;10", and 7 is
    // returned.
    std::size_t j = i + 2;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';' || b[j] == '?')) ++j;
    if (j >= b.size()) throw std::runtime_error("an unfinished control");
    control(b.substr(i + 2, j - i - 2), b[j]);
    return j + 1;
}

void VtScreen::feed(std::string_view b) {
    std::size_t i = 0;
    while (i < b.size()) {
        const auto c = std::uint8_t(b[i]);
        if (c == 0x1B) {
            i = escape(b, i);
            continue;
        }
        if (c < 0x20) {
            last_ = 0;
            pendingWrap_ = false;
            // A line feed keeps the column. On the bottom row it fails its condition and falls
            // through to the throw, since it would scroll.
            if (c == '\r')
                x_ = 0;
            else if (c == '\n' && y_ + 1 < height_)
                ++y_;
            else if (c == '\b')
                x_ = std::max(x_ - 1, 0);  // at the left edge a terminal stays put
            else if (c == 0x0E || c == 0x0F)
                shifted_ = c == 0x0E;
            else
                throw std::runtime_error("unknown control character " + std::to_string(c));
            ++i;
            continue;
        }
        if (c < 0x80) {
            print(c);
            ++i;
            continue;
        }
        if (!behaviour_.utf8)
            throw std::runtime_error("a byte beyond ASCII on a non-UTF-8 terminal");
        auto step = platform::decodeUtf8(b.substr(i));
        if (step.status != platform::Utf8Step::Status::Char) throw std::runtime_error("bad UTF-8");
        print(step.cp);
        i += step.length;
    }
}

namespace {

// What a cell of the frame should show on this terminal.
VtCell intended(const platform::Cell& cell, const ReplayTerminal& t, const ScreenWriter& writer,
                const std::string& acsc) {
    // The pen is the writer's own choice for the attribute, so the comparison tests whether the
    // bytes bring it about, not whether the choice is right.
    VtCell v{U' ', writer.penFor(cell.attr)};
    switch (t.charset) {
        case platform::Charset::Utf8:
            v.ch = platform::cp437ToUnicode(cell.ch);
            break;
        case platform::Charset::Ascii:
            v.ch = char32_t(platform::cp437ToAscii(cell.ch));
            break;
        case platform::Charset::LineDrawing: {
            const char letter = platform::cp437ToAcs(cell.ch);
            // acsc is a list of pairs, the standard letter and then the terminal's own, so only
            // even positions count. In "xqqx", 'q' is found at 1, passed over, then found at 2,
            // and its partner 'x' gives │. A character without a pair falls back to ASCII.
            std::size_t at = letter ? acsc.find(letter) : std::string::npos;
            while (at != std::string::npos && at % 2) at = acsc.find(letter, at + 1);
            v.ch = at != std::string::npos ? decGraphic(acsc[at + 1])
                                           : char32_t(platform::cp437ToAscii(cell.ch));
        }
    }
    return v;
}

// A blank shows only its background (the foreground where reversed) and
// its underline.
bool looksAlike(const VtCell& a, const VtCell& b) {
    if (a.ch != b.ch) return false;
    if (a.ch != U' ') return a.pen == b.pen;
    // A reversed blank with the default foreground gets -2, so it does not match the default
    // background, -1. Bold and dim make no difference to a blank.
    auto shade = [](const ScreenWriter::Pen& p) {
        return p.reverse ? (p.fg >= 0 ? p.fg : -2) : p.bg;
    };
    return shade(a.pen) == shade(b.pen) && a.pen.underline == b.pen.underline;
}

std::string describe(const VtCell& c) {
    return "U+" + std::to_string(unsigned(c.ch)) + " fg " + std::to_string(c.pen.fg) + " bg " +
           std::to_string(c.pen.bg) + (c.pen.bold ? " bold" : "") + (c.pen.dim ? " dim" : "") +
           (c.pen.reverse ? " rev" : "") + (c.pen.underline ? " ul" : "");
}

}  // namespace

namespace {

constexpr std::string_view kAskPosition = "\x1b[6n";

// Returns a line for each wrong cell, or a single line if the screen threw, in which case
// mismatches from earlier frames are dropped. An empty result means that all went well.
std::vector<std::string> replay(const ReplayTerminal& t, const platform::TerminalCodes& codes,
                                const std::string& askPosition,
                                const std::vector<std::vector<platform::Cell>>& frames, int width,
                                int height, std::size_t* bytes) {
    const bool utf8 = t.charset == platform::Charset::Utf8;
    ScreenWriter writer(codes, t.mode, t.charset);
    VtScreen screen(width, height, {utf8, codes.eraseKeepsColor, t.repeat});
    // With told set the writer takes it as given, whatever t.repeat makes the screen do. Otherwise
    // the start-up probe is played to the screen and its cursor report decides.
    if (t.told) {
        writer.setRepeats(*t.told);
    } else {
        try {
            screen.feed(platform::repeatProbe(codes, utf8, askPosition));
        } catch (const std::exception& e) {
            return {std::string(t.name) + " start-up test: " + e.what()};
        }
        writer.setRepeats(platform::repeatsShown(screen.cursorReport(), utf8));
    }
    std::vector<std::string> wrong;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        try {
            const std::string out = writer.update(frames[f], width, height, 0, 0, false);
            // Adds to the caller's count, which must be initialised; the probe's bytes are left
            // out.
            if (bytes) *bytes += out.size();
            screen.feed(out);
        } catch (const std::exception& e) {
            return {std::string(t.name) + " frame " + std::to_string(f) + ": " + e.what()};
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Where lastCellScrolls is set, whatever the bottom right cell shows is not held
                // against the writer.
                if (codes.lastCellScrolls && x == width - 1 && y == height - 1) continue;
                const VtCell want =
                    intended(frames[f][std::size_t(y * width + x)], t, writer, codes.acsChars);
                if (!looksAlike(screen.at(x, y), want))
                    wrong.push_back(std::string(t.name) + " frame " + std::to_string(f) + " at " +
                                    std::to_string(x) + "," + std::to_string(y) + ": shows " +
                                    describe(screen.at(x, y)) + ", should show " + describe(want));
            }
    }
    return wrong;
}

}  // namespace

std::vector<std::string> replayMismatches(const ReplayTerminal& t,
                                          const std::vector<std::vector<platform::Cell>>& frames,
                                          int width, int height, std::size_t* bytes) {
    // Tested before the host's terminfo is needed, so the built-in codes can be replayed on
    // Windows too.
    if (std::string_view(t.name) == kBuiltinVt)
        return replayMismatches(t, platform::builtinVtCodes(), frames, width, height, bytes);
#ifdef _WIN32
    return {std::string(t.name) + ": this host has no terminfo"};
#else
    std::string error;
    // The codes call into the entry: it lives as long as the replay.
    auto entry = platform::TerminfoEntry::load(t.name, -1, error);
    // A failed load is returned as a mismatch, so a test expecting an empty list fails with the
    // reason.
    if (!entry) return {std::string(t.name) + ": " + error};
    return replay(t, entry->codes(), entry->string("u7"), frames, width, height, bytes);
#endif
}

// With the codes given, t.name serves only to label the messages, and the position request is the
// standard one that control answers.
std::vector<std::string> replayMismatches(const ReplayTerminal& t,
                                          const platform::TerminalCodes& codes,
                                          const std::vector<std::vector<platform::Cell>>& frames,
                                          int width, int height, std::size_t* bytes) {
    return replay(t, codes, std::string(kAskPosition), frames, width, height, bytes);
}

}  // namespace testing_support
