#include "platform/screen_writer.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/cursor_moves.h"
#include "platform/pc_colours.h"

namespace platform {
namespace {

constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// By ANSI colour: the colour that text reads in on it, black on the light
// ones, light grey on the dark ones.
constexpr int kReadableOn[8] = {7, 7, 0, 0, 7, 7, 0, 0};

std::size_t utf8Length(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Length of the attribute sequence (CSI digits and semicolons m) at `at`, 0 if none.
std::size_t sgrLength(std::string_view s, std::size_t at) {
    if (s.substr(at, 2) != "\x1b[") return 0;
    std::size_t i = at + 2;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
    return i < s.size() && s[i] == 'm' ? i + 1 - at : 0;
}

// Attribute sequences that follow each other become one: their parameters
// apply in order either way ("ESC[m ESC[97m" is "ESC[0;97m").
std::string joinAttributes(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = sgrLength(s, i);
        if (n == 0) {
            out.push_back(s[i++]);
            continue;
        }
        std::string params;
        do {
            std::string_view p = s.substr(i + 2, n - 3);
            if (!params.empty()) params.push_back(';');
            params += p.empty() ? std::string_view("0") : p;
            i += n;
        } while ((n = sgrLength(s, i)) != 0);
        out += "\x1b[" + params + "m";
    }
    return out;
}

bool isSpace(std::uint8_t ch, Charset charset) {
    return ch == ' ' || (charset == Charset::Utf8 ? cp437ToUnicode(ch) == U' '
                                                  : cp437ToAscii(ch) == ' ' && !cp437ToAcs(ch));
}

// Exact RGB has no terminfo string of its own: the ISO 8613-6 form.
std::string colourChange(int sgr, int colour, const TerminalCodes::Param& set) {
    if (!(colour & ScreenWriter::kDirectColour)) return set(colour);
    return "\x1b[" + std::to_string(sgr) + ";2;" + std::to_string((colour >> 16) & 0xFF) + ";" +
           std::to_string((colour >> 8) & 0xFF) + ";" + std::to_string(colour & 0xFF) + "m";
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
    // The search for the nearest indexed colour is made once per PC colour.
    std::array<int, 16> indexed{};
    if (codes_.palette == ColourPalette::Indexed)
        for (std::size_t pc = 0; pc < indexed.size(); ++pc)
            indexed[pc] = nearestIndexedColour(kPcColours[pc]);
    for (std::size_t attr = 0; attr < pens_.size(); ++attr)
        pens_[attr] = computePen(std::uint8_t(attr), indexed);
}

ScreenWriter::Pen ScreenWriter::computePen(std::uint8_t attr,
                                           const std::array<int, 16>& indexed) const {
    const int fg = attr & 0x0F, bg = attr >> 4;
    Pen p;
    const bool colour = mode_ == ScreenMode::Color && codes_.colors >= 8 && codes_.setForeground &&
                        codes_.setBackground;
    if (colour && codes_.palette == ColourPalette::Direct) {
        p.fg = kDirectColour | int(kPcColours[std::size_t(fg)]);
        p.bg = kDirectColour | int(kPcColours[std::size_t(bg)]);
    } else if (colour && codes_.palette == ColourPalette::Indexed && codes_.colors >= 256) {
        p.fg = indexed[std::size_t(fg)];
        p.bg = indexed[std::size_t(bg)];
    } else if (colour && codes_.colors >= 16) {
        p.fg = pcToAnsiColor(fg);
        p.bg = pcToAnsiColor(bg);
    } else if (colour) {
        // Eight colours: bright foregrounds by bold, bright backgrounds lost.
        p.fg = pcToAnsiColor(fg & 7);
        p.bold = fg & 8;
        p.bg = pcToAnsiColor(bg & 7);
        // Where that puts a colour on itself and bold cannot tell them apart,
        // the text takes the colour that reads on the background.
        const bool boldTells = p.bold && !(bg & 8) && codes_.boldIsBright;
        if (p.fg == p.bg && fg != bg && !boldTells) {
            p.fg = kReadableOn[p.bg];
            p.bold = false;
        }
        // Dark grey where bold does not brighten would be bold black, the
        // most prominent text of a menu: greyed looks dimmer instead.
        if (fg == 8 && p.bold && !codes_.boldIsBright) {
            p.bold = false;
            p.dim = !codes_.dim.empty();
        }
    } else {
        // The monochrome adapter's reading of an attribute: a lit background
        // is reverse video, a bright foreground bold, blue on black underline.
        p.reverse = (bg & 7) != 0;
        p.bold = (fg & 8) && (fg & 7);
        p.underline = !p.reverse && (fg & 7) == 1;
    }
    return p;
}

// What switches the terminal from the pen in force to `pen`; `resets` tells
// whether it switches every attribute off first.
std::string ScreenWriter::penChange(const Pen& pen, bool& resets) const {
    resets = false;
    if (penKnown_ && pen == pen_) return {};
    // Attributes can only be switched off all together.
    resets = !penKnown_ || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse) ||
             (pen_.underline && !pen.underline) || (pen_.dim && !pen.dim) ||
             (pen.fg < 0 && pen_.fg >= 0) || (pen.bg < 0 && pen_.bg >= 0);
    const Pen from = resets ? Pen{} : pen_;
    std::string out = resets ? codes_.reset : std::string();
    if (pen.bold && !from.bold) out += codes_.bold;
    if (pen.dim && !from.dim) out += codes_.dim;
    if (pen.reverse && !from.reverse) out += codes_.reverse;
    if (pen.underline && !from.underline) out += codes_.underline;
    if (pen.fg >= 0 && pen.fg != from.fg) out += colourChange(38, pen.fg, codes_.setForeground);
    if (pen.bg >= 0 && pen.bg != from.bg) out += colourChange(48, pen.bg, codes_.setBackground);
    return joinAttributes(out);
}

void ScreenWriter::setPen(const Pen& pen, std::string& out) {
    bool resets;
    out += penChange(pen, resets);
    if (resets) lineDrawing_ = Tristate::Unknown;  // the reset may switch the line set off too
    pen_ = pen;
    penKnown_ = true;
}

char ScreenWriter::lineDrawingByte(std::uint8_t ch) const {
    char letter = cp437ToAcs(ch);
    return letter ? acsMap_[static_cast<unsigned char>(letter)] : '\0';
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
// Counting stops at `limit`, where the move is as short.
std::size_t ScreenWriter::gapCost(std::span<const Cell> row, int from, int to,
                                  std::size_t limit) const {
    constexpr auto kTooMany = std::numeric_limits<std::size_t>::max();
    if (!penKnown_) return kTooMany;
    std::size_t cost = 0;
    for (int x = from; x < to && cost < limit; ++x) {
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

void ScreenWriter::moveCursor(std::span<const Cell> row, int x, int y, std::string& out) {
    if (curX_ == x && curY_ == y) return;
    std::string move = shortestMove(codes_, curX_, curY_, x, y);
    if (curY_ == y && curX_ >= 0 && curX_ < x &&
        gapCost(row, curX_, x, move.size()) < move.size()) {
        for (int gx = curX_; gx < x; ++gx) writeGlyph(row[std::size_t(gx)].ch, out);
    } else {
        out += move;
    }
    curX_ = x;
    curY_ = y;
}

// Repeating is left to the characters the terminal proved it repeats, and
// never used in the line-drawing set, whose characters some terminals do not
// repeat as drawn.
bool ScreenWriter::canRepeat(std::uint8_t ch) const {
    if (!codes_.repeatLast) return false;
    switch (charset_) {
        case Charset::Utf8:
            return cp437ToUnicode(ch) < 0x7F ? cp437ToUnicode(ch) >= 0x20 && repeats_.ascii
                                             : repeats_.beyondAscii;
        case Charset::Ascii:
            return repeats_.ascii;
        case Charset::LineDrawing:
            return repeats_.ascii && lineDrawingByte(ch) == 0;
    }
    return false;
}

// A blank that an erase draws the same: no reverse or underline to show, and
// a background the erase gives (the default one where erasing ignores colour).
bool ScreenWriter::erasable(const Cell& c) const {
    if (!isSpace(c.ch, charset_)) return false;
    const Pen p = penFor(c.attr);
    return !p.reverse && !p.underline && (codes_.eraseKeepsColor || p.bg < 0);
}

void ScreenWriter::setErasePen(const Pen& pen, std::string& out) {
    if (penKnown_ && pen_.bg == pen.bg && !pen_.reverse && !pen_.underline) return;
    setPen(pen, out);
}

// Blanks from x erased instead of written, where that is shorter.
bool ScreenWriter::eraseFrom(std::span<const Cell> row, int x, int y, int last, int rowLast,
                             int& next, std::string& out) {
    const Cell& c = row[std::size_t(x)];
    if (!erasable(c)) return false;
    const int blanks = blankRunEnd(row, x, y) - x;
    if (x + blanks == width_ && !codes_.eraseLine.empty() &&
        codes_.eraseLine.size() < std::size_t(rowLast - x + 1)) {
        moveCursor(row, x, y, out);
        setErasePen(penFor(c.attr), out);
        out += codes_.eraseLine;
        next = width_;
        return true;
    }
    const int n = std::min(blanks, last - x + 1);
    if (!codes_.eraseChars || n < 2) return false;
    std::string erase = codes_.eraseChars(n);
    std::size_t cost = erase.size();
    if (x + n <= last) cost += shortestMove(codes_, x, y, x + n, y).size();
    if (cost >= std::size_t(n)) return false;
    moveCursor(row, x, y, out);
    setErasePen(penFor(c.attr), out);
    out += erase;
    next = x + n;
    return true;
}

int ScreenWriter::sameRunEnd(std::span<const Cell> row, int x, int y) {
    Run& run = runs_[std::size_t(y)].same;
    if (x >= run.from && x < run.to) return run.to;
    const Cell& c = row[std::size_t(x)];
    const Pen& pen = penFor(c.attr);
    int end = x + 1;
    while (end < width_ && row[std::size_t(end)].ch == c.ch &&
           penFor(row[std::size_t(end)].attr) == pen)
        ++end;
    run = {x, end};
    return end;
}

// The cell at x is erasable.
int ScreenWriter::blankRunEnd(std::span<const Cell> row, int x, int y) {
    Run& run = runs_[std::size_t(y)].blank;
    if (x >= run.from && x < run.to) return run.to;
    const int bg = penFor(row[std::size_t(x)].attr).bg;
    int end = x + 1;
    while (end < width_ && erasable(row[std::size_t(end)]) &&
           penFor(row[std::size_t(end)].attr).bg == bg)
        ++end;
    run = {x, end};
    return end;
}

int ScreenWriter::writeFrom(std::span<const Cell> row, int x, int y, int last, int rowLast,
                            std::string& out) {
    const bool lastCellLeft = codes_.lastCellScrolls && y == height_ - 1;
    if (int next; eraseFrom(row, x, y, last, rowLast, next, out)) return next;
    const int writable = lastCellLeft ? width_ - 1 : width_;
    if (x >= writable) return x + 1;

    const Cell& c = row[std::size_t(x)];
    const Pen& pen = penFor(c.attr);
    const int run = std::min(sameRunEnd(row, x, y), std::min(last, writable - 1) + 1) - x;

    moveCursor(row, x, y, out);
    setPen(pen, out);
    std::string glyph;
    writeGlyph(c.ch, glyph);
    out += glyph;
    int written = 1;
    if (run > 1 && canRepeat(c.ch)) {
        std::string repeat = codes_.repeatLast(run - 1);
        // The glyph may carry a switch of character set; the repeat needs none.
        const std::size_t each = utf8Length(cp437ToUnicode(c.ch));
        if (repeat.size() < std::size_t(run - 1) * (charset_ == Charset::Utf8 ? each : 1)) {
            out += repeat;
            written = run;
        }
    }
    // Not repeated: a shorter repeat pays even less, so the run's other
    // cells are written as they are (blanks are left to the erase's test).
    if (written < run && !erasable(c)) {
        std::string again;
        writeGlyph(c.ch, again);  // in the character set switched to already
        for (; written < run; ++written) out += again;
    }
    curX_ = x + written;
    if (curX_ >= width_) curX_ = curY_ = -1;  // the terminal may or may not have wrapped
    return x + written;
}

std::vector<ScreenWriter::Segment> ScreenWriter::changedSegments(std::span<const Cell> cells,
                                                                 bool full) const {
    std::vector<Segment> segments;
    for (int y = 0; y < height_; ++y) {
        const std::size_t rowFirst = segments.size();
        const std::size_t rowStart = std::size_t(y) * std::size_t(width_);
        auto changed = [&](int x) {
            const std::size_t i = rowStart + std::size_t(x);
            return full || cells[i] != shown_[i];
        };
        for (int x = 0; x < width_;) {
            if (!changed(x)) {
                ++x;
                continue;
            }
            Segment s{y, x, x + 1, penFor(cells[rowStart + std::size_t(x)].attr)};
            while (s.to < width_ && changed(s.to) &&
                   penFor(cells[rowStart + std::size_t(s.to)].attr) == s.pen)
                ++s.to;
            segments.push_back(s);
            x = s.to;
        }
        for (std::size_t i = rowFirst; i < segments.size(); ++i)
            segments[i].rowEnd = segments.size();
    }
    return segments;
}

std::size_t ScreenWriter::costOf(const Segment& segment) const {
    bool resets;
    return shortestMove(codes_, curX_, curY_, segment.from, segment.y).size() +
           penChange(segment.pen, resets).size();
}

// The next run to write: the one after the last in reading order, unless the
// oldest left behind or one on another row in the pen already set is cheaper
// to reach. Runs in another colour (a shadow beside a box, say) so wait until
// the pen is theirs instead of switching colours there and back on every row.
std::size_t ScreenWriter::pickSegment(const std::vector<Segment>& segments, std::size_t natural,
                                      std::size_t oldest) const {
    constexpr int kLookAhead = 64, kSamePen = 8;
    std::size_t best = natural, bestCost = costOf(segments[natural]);
    auto consider = [&](std::size_t i) {
        if (i == best || segments[i].done || bestCost == 0) return;
        if (std::size_t c = costOf(segments[i]); c < bestCost) {
            best = i;
            bestCost = c;
        }
    };
    consider(oldest);
    int seen = 0, samePen = 0;
    for (std::size_t i = oldest; i < segments.size() && seen < kLookAhead && samePen < kSamePen;
         ++i, ++seen) {
        if (segments[i].done || !penKnown_ || !(segments[i].pen == pen_) ||
            segments[i].y == segments[natural].y)
            continue;
        ++samePen;
        consider(i);
    }
    return best;
}

void ScreenWriter::writeSegment(std::span<const Cell> cells, std::vector<Segment>& segments,
                                std::size_t index, std::string& out) {
    Segment& s = segments[index];
    s.done = true;
    const auto row = cells.subspan(std::size_t(s.y) * std::size_t(width_), std::size_t(width_));
    int x = s.from;
    int rowLast = s.to - 1;  // the last cell of the row still to write
    for (std::size_t i = s.rowEnd; i > index + 1; --i)
        if (!segments[i - 1].done) {
            rowLast = segments[i - 1].to - 1;
            break;
        }
    while (x < s.to) x = writeFrom(row, x, s.y, s.to - 1, rowLast, out);
    if (x < width_) return;
    // Erased to the end of the row: the rest of it is drawn already.
    for (std::size_t i = index + 1; i < s.rowEnd; ++i) segments[i].done = true;
}

std::string ScreenWriter::update(std::span<const Cell> cells, int width, int height, int cursorX,
                                 int cursorY, bool cursorVisible) {
    std::string all;
    // A whole screen in one string: room for it at once, rather than copies
    // of it while it grows.
    if ((!valid_ || width != width_ || height != height_) && width > 0 && height > 0)
        all.reserve(std::size_t(width) * std::size_t(height) * 3 + std::size_t(height) * 16);
    update(cells, width, height, cursorX, cursorY, cursorVisible,
           [&all](std::string_view piece) { all += piece; });
    return all;
}

void ScreenWriter::update(std::span<const Cell> cells, int width, int height, int cursorX,
                          int cursorY, bool cursorVisible, const Output& output) {
    if (width <= 0 || height <= 0) return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (cells.size() < count) return;

    std::string& out = piece_;
    out.clear();
    // Room for a piece and the run that ends it, kept from one update to the next.
    out.reserve(kPieceSize + std::size_t(width) * 16);
    const bool full = !valid_ || width != width_ || height != height_;
    if (full) {
        shown_.assign(cells.begin(), cells.begin() + std::ptrdiff_t(count));
        width_ = width;
        height_ = height;
        penKnown_ = false;
        lineDrawing_ = Tristate::Unknown;
        curX_ = curY_ = -1;
    }
    std::vector<Segment> segments = changedSegments(cells, full);
    runs_.assign(std::size_t(height_), RowRuns{});
    std::copy(cells.begin(), cells.begin() + std::ptrdiff_t(count), shown_.begin());
    std::size_t oldest = 0, natural = 0;
    for (;;) {
        while (oldest < segments.size() && segments[oldest].done) ++oldest;
        if (oldest == segments.size()) break;
        while (natural < segments.size() && segments[natural].done) ++natural;
        if (natural == segments.size()) natural = oldest;
        const std::size_t next = pickSegment(segments, natural, oldest);
        writeSegment(cells, segments, next, out);
        natural = next + 1;
        if (out.size() >= kPieceSize) {
            output(out);
            out.clear();
        }
    }

    wantX_ = std::clamp(cursorX, 0, width - 1);
    wantY_ = std::clamp(cursorY, 0, height - 1);
    wantVisible_ = cursorVisible;
    if (cursorVisible) {
        out += shortestMove(codes_, curX_, curY_, wantX_, wantY_);
        curX_ = wantX_;
        curY_ = wantY_;
        if (cursorShown_ != Tristate::On) out += codes_.showCursor;
        cursorShown_ = Tristate::On;
    } else {
        if (cursorShown_ != Tristate::Off) out += codes_.hideCursor;
        cursorShown_ = Tristate::Off;
    }
    valid_ = true;
    if (!out.empty()) output(out);
    out.clear();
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
