#include "platform/screen_writer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::size_t utf8Length(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

}  // namespace

int pcToAnsiColor(int pc) {
    return kPcToAnsi[pc & 7] + (pc & 8);
}

ScreenWriter::ScreenWriter(TerminalCodes codes, ScreenMode mode, Charset charset)
    : codes_(std::move(codes)), mode_(mode), charset_(charset) {
    for (std::size_t i = 0; i + 1 < codes_.acsChars.size(); i += 2) {
        auto letter = static_cast<unsigned char>(codes_.acsChars[i]);
        if (letter < acsMap_.size()) acsMap_[letter] = codes_.acsChars[i + 1];
    }
    if (charset_ == Charset::LineDrawing && (codes_.acsOn.empty() || codes_.acsOff.empty()))
        charset_ = Charset::Ascii;
}

ScreenWriter::Pen ScreenWriter::penFor(std::uint8_t attr) const {
    const int fg = attr & 0x0F, bg = attr >> 4;
    Pen p;
    const bool colour = mode_ == ScreenMode::Color && codes_.colors >= 8 && codes_.setForeground &&
                        codes_.setBackground;
    if (colour && codes_.colors >= 16) {
        p.fg = pcToAnsiColor(fg);
        p.bg = pcToAnsiColor(bg);
    } else if (colour) {
        // Eight colours: bright foregrounds by bold, bright backgrounds lost.
        p.fg = pcToAnsiColor(fg & 7);
        p.bold = fg & 8;
        p.bg = pcToAnsiColor(bg & 7);
    } else {
        // The monochrome adapter's reading of an attribute: a lit background
        // is reverse video, a bright foreground bold, blue on black underline.
        p.reverse = (bg & 7) != 0;
        p.bold = (fg & 8) && (fg & 7);
        p.underline = !p.reverse && (fg & 7) == 1;
    }
    return p;
}

void ScreenWriter::setPen(const Pen& pen, std::string& out) {
    if (penKnown_ && pen == pen_) return;
    // Attributes can only be switched off all together.
    const bool reset = !penKnown_ || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse) ||
                       (pen_.underline && !pen.underline) || (pen.fg < 0 && pen_.fg >= 0) ||
                       (pen.bg < 0 && pen_.bg >= 0);
    if (reset) {
        out += codes_.reset;
        pen_ = Pen{};
        lineDrawing_ = Tristate::Unknown;  // the reset may switch the line set off too
    }
    if (pen.bold && !pen_.bold) out += codes_.bold;
    if (pen.reverse && !pen_.reverse) out += codes_.reverse;
    if (pen.underline && !pen_.underline) out += codes_.underline;
    if (pen.fg >= 0 && pen.fg != pen_.fg) out += codes_.setForeground(pen.fg);
    if (pen.bg >= 0 && pen.bg != pen_.bg) out += codes_.setBackground(pen.bg);
    pen_ = pen;
    penKnown_ = true;
}

char ScreenWriter::lineDrawingByte(std::uint8_t ch) const {
    char letter = cp437ToAcs(ch);
    return letter ? acsMap_[std::size_t(letter)] : 0;
}

void ScreenWriter::writeGlyph(std::uint8_t ch, std::string& out) {
    switch (charset_) {
        case Charset::Utf8:
            appendUtf8(out, cp437ToUnicode(ch));
            return;
        case Charset::Ascii:
            out.push_back(cp437ToAscii(ch));
            return;
        case Charset::LineDrawing:
            break;
    }
    if (char b = lineDrawingByte(ch)) {
        if (lineDrawing_ != Tristate::On) out += codes_.acsOn;
        lineDrawing_ = Tristate::On;
        out.push_back(b);
    } else {
        if (lineDrawing_ != Tristate::Off) out += codes_.acsOff;
        lineDrawing_ = Tristate::Off;
        out.push_back(cp437ToAscii(ch));
    }
}

// Bytes it takes to rewrite the unchanged cells [from, to) of a row as they
// are, instead of moving the cursor over them; "too many" when that would
// need another pen or character set.
std::size_t ScreenWriter::gapCost(std::span<const Cell> row, int from, int to) const {
    constexpr auto kTooMany = std::numeric_limits<std::size_t>::max();
    if (!penKnown_) return kTooMany;
    std::size_t cost = 0;
    for (int x = from; x < to; ++x) {
        const Cell& c = row[std::size_t(x)];
        if (penFor(c.attr) != pen_) return kTooMany;
        if (charset_ == Charset::Utf8) {
            cost += utf8Length(cp437ToUnicode(c.ch));
        } else {
            if (charset_ == Charset::LineDrawing &&
                lineDrawing_ != (lineDrawingByte(c.ch) ? Tristate::On : Tristate::Off))
                return kTooMany;
            cost += 1;
        }
    }
    return cost;
}

std::string ScreenWriter::update(std::span<const Cell> cells, int width, int height, int cursorX,
                                 int cursorY, bool cursorVisible) {
    std::string out;
    if (width <= 0 || height <= 0) return out;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (cells.size() < count) return out;

    const bool full = !valid_ || width != width_ || height != height_;
    if (full) {
        shown_.assign(cells.begin(), cells.begin() + std::ptrdiff_t(count));
        width_ = width;
        height_ = height;
        penKnown_ = false;
        lineDrawing_ = Tristate::Unknown;
        curX_ = curY_ = -1;
    }
    for (int y = 0; y < height; ++y) {
        auto row = cells.subspan(std::size_t(y) * std::size_t(width), std::size_t(width));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            if (!full && cells[i] == shown_[i]) continue;
            shown_[i] = cells[i];
            if (codes_.lastCellScrolls && y == height - 1 && x == width - 1) continue;
            if (curY_ != y || curX_ != x) {
                std::string move = codes_.moveTo(x, y);
                if (curY_ == y && curX_ >= 0 && curX_ < x && gapCost(row, curX_, x) < move.size()) {
                    for (int gx = curX_; gx < x; ++gx) writeGlyph(row[std::size_t(gx)].ch, out);
                } else {
                    out += move;
                }
            }
            setPen(penFor(cells[i].attr), out);
            writeGlyph(cells[i].ch, out);
            curX_ = x + 1;
            curY_ = y;
            if (curX_ >= width) curX_ = curY_ = -1;  // the terminal may or may not have wrapped
        }
    }

    wantX_ = std::clamp(cursorX, 0, width - 1);
    wantY_ = std::clamp(cursorY, 0, height - 1);
    wantVisible_ = cursorVisible;
    if (cursorVisible) {
        if (curX_ != wantX_ || curY_ != wantY_) {
            out += codes_.moveTo(wantX_, wantY_);
            curX_ = wantX_;
            curY_ = wantY_;
        }
        if (cursorShown_ != Tristate::On) out += codes_.showCursor;
        cursorShown_ = Tristate::On;
    } else {
        if (cursorShown_ != Tristate::Off) out += codes_.hideCursor;
        cursorShown_ = Tristate::Off;
    }
    valid_ = true;
    return out;
}

void ScreenWriter::invalidate() {
    valid_ = false;
    cursorShown_ = Tristate::Unknown;
}

std::string ScreenWriter::repaint() {
    if (width_ <= 0 || height_ <= 0) return {};
    std::vector<Cell> screen = shown_;
    invalidate();
    return update(screen, width_, height_, wantX_, wantY_, wantVisible_);
}

}  // namespace platform
