// What the screen writer needs to know of a terminal: its control strings
// (from terminfo), with parameters already applied by the functions. A
// string or function left empty is a capability the terminal lacks.
#pragma once
#include <functional>
#include <string>

#include "platform/pc_colours.h"

namespace platform {

struct TerminalCodes {
    using Param = std::function<std::string(int)>;

    std::function<std::string(int x, int y)> moveTo;  // 0-based cell
    Param column, row;                                // to a 0-based column or row
    Param right, left, down, up;                      // by n cells
    std::string right1, left1, down1, up1;            // by one cell
    std::string carriageReturn;

    // The character just written, n times more (the tail of rep); empty when
    // the terminal cannot repeat.
    Param repeatLast;
    Param eraseChars;              // n blanks from the cursor on; the cursor stays
    std::string eraseLine;         // blanks to the end of the line; the cursor stays
    bool eraseKeepsColor = false;  // erased cells take the current background

    Param setForeground, setBackground;  // ANSI colour number
    std::string reset;                   // all attributes off
    std::string bold, reverse, underline, dim;
    std::string hideCursor, showCursor;
    std::string acsOn, acsOff;  // switch to and from the line-drawing set
    std::string acsChars;       // pairs: VT100 letter, the terminal's byte for it
    int colors = 0;
    // How the PC's colours are given: chosen by the terminal from terminfo and
    // the environment (see chooseColourPalette).
    ColourPalette palette = ColourPalette::Terminal;
    // Bold text shows a colour's bright partner (the Linux console); elsewhere
    // bold may only thicken the letters.
    bool boldIsBright = false;
    bool lastCellScrolls = false;  // writing the bottom-right cell scrolls the screen
};

}  // namespace platform
