/*
 * Pins down the facts about the real terminal that drawing and key handling rest on. The first
 * tests pass in plain values (a colour count, locale variables, a code with delays, the console's
 * shift state) and need no terminal entry. The later ones load entries by name through
 * TerminfoEntry, take their TerminalCodes and compare the exact bytes these give, once also
 * through a ScreenWriter. They need xterm, xterm-256color and dumb to be loadable where the tests
 * run.
 */
#include "platform/terminfo_terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace platform {
namespace {

// The colour count comes before NO_COLOR: without colours the answer is Mono even when NO_COLOR is
// set, as -1 with "1" shows.
TEST(RealTerminalFacts, ScreenMode) {
    EXPECT_EQ(chooseScreenMode(256, nullptr), ScreenMode::Color);
    EXPECT_EQ(chooseScreenMode(8, ""), ScreenMode::Color);  // empty NO_COLOR does not count
    EXPECT_EQ(chooseScreenMode(16, "1"), ScreenMode::BlackWhite);
    EXPECT_EQ(chooseScreenMode(0, nullptr), ScreenMode::Mono);
    EXPECT_EQ(chooseScreenMode(-1, "1"), ScreenMode::Mono);
}

// The first variable that is set and not empty decides alone, in the order LC_ALL, LC_CTYPE, LANG,
// even when it names no UTF-8.
TEST(RealTerminalFacts, Utf8Locale) {
    struct Case {
        const char *all, *ctype, *lang;
        bool utf8;
    };
    const Case cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, "en_GB.utf8", true},
        {nullptr, nullptr, "de_DE.UTF-8@euro", true},
        {nullptr, nullptr, "de_DE.ISO-8859-1", false},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, nullptr, false},
        {"C", nullptr, "en_US.UTF-8", false},  // LC_ALL wins
        {"", "en_US.UTF-8", "C", true},        // an empty one does not count
        {nullptr, "POSIX", "en_US.UTF-8", false},
        {nullptr, "UTF-8", nullptr, true},  // macOS's LC_CTYPE
        {nullptr, "utf8", "C", true},
        {nullptr, "en_US", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localeIsUtf8(c.all, c.ctype, c.lang), c.utf8)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(RealTerminalFacts, PaddingIsRemoved) {
    EXPECT_EQ(stripPadding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
    EXPECT_EQ(stripPadding("$<5*/>\x1b[%i%p1%d;%p2%dH"), "\x1b[%i%p1%d;%p2%dH");
    // $<2.5> goes because it holds a number; $<x> holds none and the last $< is never closed, so
    // both stay as text.
    EXPECT_EQ(stripPadding("$<2.5>a$<x>b$<"), "a$<x>b$<");  // only real delays go
}

// 0x10 and 0x20 tell the two Shift keys apart: 0x21 is the right one alone, while a bare 0x01
// counts as left.
TEST(RealTerminalFacts, ConsoleShiftState) {
    struct Case {
        int state;
        std::uint8_t bits;
    };
    const Case cases[] = {
        {0x00, 0},
        {0x01, kbLeftShift},
        {0x11, kbLeftShift},
        {0x21, kbRightShift},
        {0x04, kbCtrlShift},
        {0x44, kbCtrlShift},
        {0x08, kbAltShift},
        {0x02, kbAltShift},  // AltGr, the right Alt key
        {0x0D, kbLeftShift | kbCtrlShift | kbAltShift},
    };
    for (const Case& c : cases) EXPECT_EQ(consoleShiftBits(c.state), c.bits) << c.state;
}

// An entry that does not load fails the test with the reason, but null still comes back, so
// callers assert on the pointer before using it.
std::unique_ptr<TerminfoEntry> loadOrSkip(const char* name) {
    std::string error;
    auto entry = TerminfoEntry::load(name, -1, error);
    if (!entry) ADD_FAILURE() << name << ": " << error;
    return entry;
}

TEST(Terminfo, XtermCodes) {
    auto entry = loadOrSkip("xterm-256color");
    ASSERT_TRUE(entry);
    TerminalCodes c = entry->codes();
    EXPECT_EQ(c.colors, 256);
    EXPECT_EQ(c.moveTo(0, 0), "\x1b[1;1H");
    // The arguments are column then row, from 0; the code wants row then column, from 1.
    EXPECT_EQ(c.moveTo(79, 24), "\x1b[25;80H");
    EXPECT_EQ(c.setForeground(1), "\x1b[31m");
    // PC colours have blue in bit 0 and red in bit 2, ANSI colours the other way round: 0x0E
    // becomes 11, sent as 90 + 3, and 0x01 becomes 4, sent as 40 + 4.
    EXPECT_EQ(c.setForeground(pcToAnsiColor(0x0E)), "\x1b[93m");  // yellow
    EXPECT_EQ(c.setBackground(pcToAnsiColor(0x01)), "\x1b[44m");  // blue
    EXPECT_FALSE(c.lastCellScrolls);
    EXPECT_FALSE(c.acsChars.empty());

    ScreenWriter w(c, ScreenMode::Color, Charset::Utf8);
    std::vector<Cell> cells(6);
    // The first update tells the writer what the screen holds; its output is dropped, so that the
    // next one shows just the change.
    w.update(cells, 3, 2, 0, 0, false);
    // Cell 4 in rows of 3 is row 1, column 1, hence 2;2H. 0xCD is U+2550 in CP437, and 0x1F is
    // bright white on blue.
    cells[4] = Cell{0xCD, 0x1F};
    EXPECT_EQ(w.update(cells, 3, 2, 0, 0, false), "\x1b[2;2H\x1b[97;44m\u2550");
    EXPECT_EQ(w.update(cells, 3, 2, 0, 0, false), "");
}

// The codes remember what the library gave for recent arguments: asked
// again in another order, with many arguments sharing a place to be kept,
// each still gives its own.
TEST(Terminfo, RememberedCodesStayTheirArguments) {
    auto entry = loadOrSkip("xterm-256color");
    ASSERT_TRUE(entry);
    const TerminalCodes c = entry->codes();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200 * 60; ++i) {
            // 7919 shares no factor with 12000, so a round visits each cell of the 200 by 60
            // screen once, in scattered order: in round 0, i = 1 gives column 119 of row 39.
            const int k = (i * 7919 + round * 31) % (200 * 60), x = k % 200, y = k / 200;
            ASSERT_EQ(c.moveTo(x, y),
                      "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H")
                << x << "," << y << " round " << round;
        }
        for (int n = 255; n >= 0; --n) {
            const std::string fg = n < 8    ? "\x1b[3" + std::to_string(n) + "m"
                                   : n < 16 ? "\x1b[9" + std::to_string(n - 8) + "m"
                                            : "\x1b[38;5;" + std::to_string(n) + "m";
            ASSERT_EQ(c.setForeground(n), fg) << n << " round " << round;
            ASSERT_EQ(c.column(n), "\x1b[" + std::to_string(n + 1) + "G") << n;
        }
    }
}

TEST(Terminfo, EightColourAndCursorlessTerminals) {
    auto xterm = loadOrSkip("xterm");
    ASSERT_TRUE(xterm);
    EXPECT_EQ(xterm->codes().colors, 8);
    auto dumb = loadOrSkip("dumb");
    ASSERT_TRUE(dumb);
    EXPECT_TRUE(dumb->string("cup").empty());
    EXPECT_EQ(dumb->codes().colors, 0);
    // Without cup there is no way to place the cursor, so moveTo holds no function and has to be
    // tested before a call.
    EXPECT_FALSE(dumb->codes().moveTo);
}

TEST(Terminfo, UnknownTerminal) {
    std::string error;
    EXPECT_FALSE(TerminfoEntry::load("no-such-terminal-type", -1, error));
    EXPECT_EQ(error, "unknown terminal type 'no-such-terminal-type'");
}

}  // namespace
}  // namespace platform
