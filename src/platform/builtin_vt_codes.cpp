#include "platform/builtin_vt_codes.h"

namespace platform {
namespace {

std::string csi(int n, char final) {
    return "\x1b[" + std::to_string(n) + final;
}

}  // namespace

TerminalCodes builtinVtCodes() {
    TerminalCodes c;
    c.moveTo = [](int x, int y) {
        return "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
    };
    c.column = [](int x) { return csi(x + 1, 'G'); };
    c.row = [](int y) { return csi(y + 1, 'd'); };
    // Only the moves every console host does alike: some get the downward
    // ones, backspace and the erasing of characters wrong.
    c.right = [](int n) { return csi(n, 'C'); };
    c.left = [](int n) { return csi(n, 'D'); };
    c.up = [](int n) { return csi(n, 'A'); };
    c.right1 = "\x1b[C";
    c.left1 = "\x1b[D";
    c.up1 = "\x1b[A";
    // Repeats are left out too: not every console version takes them.
    c.eraseLine = "\x1b[K";
    c.eraseKeepsColor = true;
    // The bright eight through the aixterm numbers, as every such console has them.
    c.setForeground = [](int ansi) { return ansi < 8 ? csi(30 + ansi, 'm') : csi(82 + ansi, 'm'); };
    c.setBackground = [](int ansi) { return ansi < 8 ? csi(40 + ansi, 'm') : csi(92 + ansi, 'm'); };
    c.colors = 16;
    c.reset = "\x1b[0m";
    c.bold = "\x1b[1m";
    c.reverse = "\x1b[7m";
    c.underline = "\x1b[4m";
    c.hideCursor = "\x1b[?25l";
    c.showCursor = "\x1b[?25h";
    // The wrap after the last column waits for the next character, as on xterm.
    c.lastCellScrolls = false;
    return c;
}

}  // namespace platform
