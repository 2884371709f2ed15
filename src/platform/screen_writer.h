// Turns screens of PC cells into the bytes that bring a terminal from what it
// shows to the new screen: only changed cells, colours mapped to the
// terminal's, characters in the terminal's character set. No tty involved.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "platform/terminal_codes.h"

namespace platform {

enum class Charset { Utf8, LineDrawing, Ascii };

// The ANSI colour number of a PC colour 0..15 (PC order: black, blue, green,
// cyan, red, magenta, brown, light grey, then the bright eight).
int pcToAnsiColor(int pc);

class ScreenWriter {
  public:
    ScreenWriter(TerminalCodes codes, ScreenMode mode, Charset charset);

    // The bytes to send. Empty when neither a cell nor the cursor changed.
    // `cells` is row-major, width*height.
    std::string update(std::span<const Cell> cells, int width, int height, int cursorX, int cursorY,
                       bool cursorVisible);
    // The same bytes handed to `output` as they are made, in pieces of about
    // kPieceSize: a whole screen of a wide terminal is megabytes, and goes
    // out through one buffer of that size instead of a copy of it all.
    using Output = std::function<void(std::string_view)>;
    static constexpr std::size_t kPieceSize = std::size_t{64} * 1024;
    void update(std::span<const Cell> cells, int width, int height, int cursorX, int cursorY,
                bool cursorVisible, const Output& output);

    // Forget what the terminal shows (after a shell, a resize, a stop): the
    // next update writes every cell and sets every attribute again.
    void invalidate();

    // Bytes that paint the last screen again from scratch.
    std::string repaint();

    // Which characters the terminal has shown it repeats (some ignore the
    // repeat, some repeat single bytes only): runs of those may use the
    // repeat shortcut. Until shown, nothing is repeated.
    struct Repeats {
        bool ascii = false, beyondAscii = false;
        friend bool operator==(const Repeats&, const Repeats&) = default;
    };
    void setRepeats(Repeats repeats) { repeats_ = repeats; }

    // The attributes a cell's attribute byte is drawn with.
    struct Pen {
        // ANSI colour (0..15), a fixed entry (16..255), kDirectColour with
        // 0xRRGGBB, or -1 for the terminal's default.
        int fg = -1, bg = -1;
        bool bold = false, reverse = false, underline = false, dim = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    const Pen& penFor(std::uint8_t attr) const { return pens_[attr]; }
    static constexpr int kDirectColour = 0x1000000;

  private:
    enum class Tristate { Unknown, Off, On };

    // indexed: the nearest indexed colour of each PC colour, where used.
    Pen computePen(std::uint8_t attr, const std::array<int, 16>& indexed) const;
    void setPen(const Pen& pen, std::string& out);
    std::string penChange(const Pen& pen, bool& resets) const;
    void writeGlyph(std::uint8_t ch, std::string& out);
    std::size_t gapCost(std::span<const Cell> row, int from, int to, std::size_t limit) const;
    char lineDrawingByte(std::uint8_t ch) const;

    // A run of changed cells of one row, [from, to), drawn with one pen.
    struct Segment {
        int y, from, to;
        Pen pen;
        bool done = false;
        std::size_t rowEnd = 0;  // index after the last segment of this row
    };
    std::vector<Segment> changedSegments(std::span<const Cell> cells, bool full) const;
    std::size_t costOf(const Segment& segment) const;
    std::size_t pickSegment(const std::vector<Segment>& segments, std::size_t natural,
                            std::size_t oldest) const;
    void writeSegment(std::span<const Cell> cells, std::vector<Segment>& segments,
                      std::size_t index, std::string& out);
    // Writes the cell at x, maybe with those after it up to `last` (of the
    // row's cells still to write, the last is rowLast); gives the next cell.
    int writeFrom(std::span<const Cell> row, int x, int y, int last, int rowLast, std::string& out);
    bool eraseFrom(std::span<const Cell> row, int x, int y, int last, int rowLast, int& next,
                   std::string& out);
    // Where the run of cells from x ends: of one character and pen, or of
    // blanks an erase draws on one background. Remembered per row for the
    // update, so that writing a row cell by cell looks at each cell once.
    int sameRunEnd(std::span<const Cell> row, int x, int y);
    int blankRunEnd(std::span<const Cell> row, int x, int y);
    void moveCursor(std::span<const Cell> row, int x, int y, std::string& out);
    bool canRepeat(std::uint8_t ch) const;
    bool erasable(const Cell& c) const;
    void setErasePen(const Pen& pen, std::string& out);

    TerminalCodes codes_;
    ScreenMode mode_;
    Charset charset_;
    std::array<Pen, 256> pens_{};     // by attribute byte
    std::array<char, 128> acsMap_{};  // VT100 letter -> terminal byte, 0 when missing

    struct Run {
        int from = 0, to = 0;
    };
    struct RowRuns {
        Run same, blank;
    };
    std::vector<RowRuns> runs_;  // by row, for the update under way

    std::string piece_;  // the bytes of an update not handed on yet
    std::vector<Cell> shown_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    Pen pen_;
    bool penKnown_ = false;
    Tristate lineDrawing_ = Tristate::Unknown;
    Tristate cursorShown_ = Tristate::Unknown;
    int curX_ = -1, curY_ = -1;  // where the terminal's cursor is; -1 unknown
    int wantX_ = 0, wantY_ = 0;
    bool wantVisible_ = false;
    Repeats repeats_;
};

}  // namespace platform
