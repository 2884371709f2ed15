// Turns screens of PC cells into the bytes that bring a terminal from what it
// shows to the new screen: only changed cells, colours mapped to the
// terminal's, characters in the terminal's character set. No tty involved.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// What the writer needs to know of a terminal: its control strings (from
// terminfo), with parameters already applied by the functions.
struct TerminalCodes {
    std::function<std::string(int x, int y)> moveTo;      // 0-based cell
    std::function<std::string(int color)> setForeground;  // ANSI colour number
    std::function<std::string(int color)> setBackground;
    std::string reset;  // all attributes off
    std::string bold, reverse, underline;
    std::string hideCursor, showCursor;
    std::string acsOn, acsOff;  // switch to and from the line-drawing set
    std::string acsChars;       // pairs: VT100 letter, the terminal's byte for it
    int colors = 0;
    bool lastCellScrolls = false;  // writing the bottom-right cell scrolls the screen
};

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

    // Forget what the terminal shows (after a shell, a resize, a stop): the
    // next update writes every cell and sets every attribute again.
    void invalidate();

    // Bytes that paint the last screen again from scratch.
    std::string repaint();

    // The attributes a cell's attribute byte is drawn with.
    struct Pen {
        int fg = -1, bg = -1;  // ANSI colour, -1 the terminal's default
        bool bold = false, reverse = false, underline = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    Pen penFor(std::uint8_t attr) const;

  private:
    enum class Tristate { Unknown, Off, On };

    void setPen(const Pen& pen, std::string& out);
    void writeGlyph(std::uint8_t ch, std::string& out);
    std::size_t gapCost(std::span<const Cell> row, int from, int to) const;
    char lineDrawingByte(std::uint8_t ch) const;

    TerminalCodes codes_;
    ScreenMode mode_;
    Charset charset_;
    std::array<char, 128> acsMap_{};  // VT100 letter -> terminal byte, 0 when missing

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
};

}  // namespace platform
