#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Control strings written as readable tokens.
TerminalCodes tokenCodes(int colors) {
    TerminalCodes c;
    c.moveTo = [](int x, int y) { return "<" + std::to_string(x) + "," + std::to_string(y) + ">"; };
    c.setForeground = [](int n) { return "<fg " + std::to_string(n) + ">"; };
    c.setBackground = [](int n) { return "<bg " + std::to_string(n) + ">"; };
    c.reset = "<0>";
    c.bold = "<b>";
    c.reverse = "<r>";
    c.underline = "<u>";
    c.hideCursor = "<hide>";
    c.showCursor = "<show>";
    c.acsOn = "<acs>";
    c.acsOff = "</acs>";
    c.acsChars = "qqxxllkkmmjj";
    c.colors = colors;
    return c;
}

struct Screen {
    int width, height;
    std::vector<Cell> cells;
    Screen(int w, int h, std::uint8_t attr = 0x07)
        : width(w), height(h), cells(std::size_t(w * h), Cell{' ', attr}) {}
    Cell& at(int x, int y) { return cells[std::size_t(y * width + x)]; }
    void text(int x, int y, std::string_view s, std::uint8_t attr = 0x07) {
        for (char c : s) at(x++, y) = Cell{std::uint8_t(c), attr};
    }
};

std::string update(ScreenWriter& w, const Screen& s, int cx = 0, int cy = 0, bool visible = false) {
    return w.update(s.cells, s.width, s.height, cx, cy, visible);
}

TEST(ScreenWriter, FirstUpdatePaintsEverythingThenNothingChangedWritesNothing) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(3, 2);
    EXPECT_EQ(update(w, s), "<0,0><0><fg 7><bg 0>   <0,1>   <hide>");
    EXPECT_EQ(update(w, s), "");
    EXPECT_EQ(update(w, s), "");
}

TEST(ScreenWriter, OneChangedCellIsAMoveAndTheCell) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(20, 5);
    update(w, s);
    s.at(7, 3) = Cell{'X', 0x07};
    EXPECT_EQ(update(w, s), "<7,3>X");
    s.at(8, 3) = Cell{'Y', 0x1F};  // the cursor is already there
    EXPECT_EQ(update(w, s), "<fg 15><bg 4>Y");
    s.at(2, 0) = Cell{'Z', 0x1F};
    EXPECT_EQ(update(w, s), "<2,0>Z");
    EXPECT_EQ(update(w, s), "");
}

TEST(ScreenWriter, ShortGapsAreRewrittenLongOnesSkipped) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(20, 1);
    s.text(0, 0, "abcdefghijklmnop");
    update(w, s);
    s.text(0, 0, "X");
    s.text(2, 0, "Y");  // one unchanged cell between: cheaper than a move
    EXPECT_EQ(update(w, s), "<0,0>XbY");
    s.text(0, 0, "a");
    s.text(12, 0, "Z");  // far apart: a move
    EXPECT_EQ(update(w, s), "<0,0>a<12,0>Z");
    s.at(13, 0) = Cell{'n', 0x1E};
    s.text(15, 0, "Q");  // the gap has another colour: a move, not a rewrite
    EXPECT_EQ(update(w, s), "<fg 11><bg 4>n<15,0><fg 7><bg 0>Q");
}

TEST(ScreenWriter, CursorShownMovedAndHidden) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(10, 3);
    update(w, s);
    EXPECT_EQ(update(w, s, 4, 1, true), "<4,1><show>");
    EXPECT_EQ(update(w, s, 4, 1, true), "");
    EXPECT_EQ(update(w, s, 0, 2, true), "<0,2>");
    // A cell written elsewhere takes the cursor along; it is put back.
    s.text(5, 0, "A");
    EXPECT_EQ(update(w, s, 0, 2, true), "<5,0>A<0,2>");
    // A cell written just before the cursor leaves it in place.
    s.text(8, 2, "Z");
    EXPECT_EQ(update(w, s, 9, 2, true), "<8,2>Z");
    EXPECT_EQ(update(w, s, 9, 2, false), "<hide>");
    EXPECT_EQ(update(w, s, 3, 1, false), "");              // a hidden cursor is not moved
    EXPECT_EQ(update(w, s, 99, -5, true), "<9,0><show>");  // clamped to the screen
}

TEST(ScreenWriter, PcColoursInAnsiOrder) {
    const int expect[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(pcToAnsiColor(pc), expect[pc]) << "PC colour " << pc;
}

TEST(ScreenWriter, PensPerModeAndColourCount) {
    using Pen = ScreenWriter::Pen;
    struct Case {
        ScreenMode mode;
        int colors;
        std::uint8_t attr;
        Pen pen;
    };
    const ScreenMode C = ScreenMode::Color, B = ScreenMode::BlackWhite, M = ScreenMode::Mono;
    const Case cases[] = {
        // sixteen colours: bright colours directly
        {C, 256, 0x1F, {15, 4}},
        {C, 16, 0x4D, {13, 1}},  // light magenta on red
        {C, 16, 0x3E, {11, 6}},
        {C, 16, 0x38, {8, 6}},
        {C, 16, 0xE1, {4, 11}},  // a bright background stays bright
        {C, 16, 0x07, {7, 0}},
        // eight colours: bright foreground by bold, bright background dropped
        {C, 8, 0x1F, {7, 4, true}},
        {C, 8, 0x4D, {5, 1, true}},
        {C, 8, 0x38, {0, 6}},  // dark grey: plain, not bold black (no dim here)
        {C, 8, 0xE1, {4, 3}},
        {C, 8, 0x17, {7, 4}},
        // ... unless that puts a colour on itself: the colour that reads on it
        {C, 8, 0x7F, {0, 7}},
        {C, 8, 0x2A, {0, 2}},
        {C, 8, 0x91, {7, 4}},  // blue on light blue, which drops to blue
        {C, 8, 0x77, {7, 7}},  // a colour on itself by the attribute's own choice
        // no colour: normal, bold, reverse, underline
        {M, 0, 0x07, {}},
        {M, 0, 0x0F, {-1, -1, true}},
        {M, 0, 0x70, {-1, -1, false, true}},
        {M, 0, 0x78, {-1, -1, false, true}},
        {M, 0, 0x7F, {-1, -1, true, true}},
        {M, 0, 0x01, {-1, -1, false, false, true}},
        {M, 0, 0x09, {-1, -1, true, false, true}},
        {M, 0, 0x08, {}},
        // black-and-white on a colour terminal uses no colour either
        {B, 256, 0x70, {-1, -1, false, true}},
        {B, 256, 0x0F, {-1, -1, true}},
        // a colour screen mode on a terminal without colours
        {C, 0, 0x70, {-1, -1, false, true}},
    };
    for (const Case& c : cases) {
        ScreenWriter w(tokenCodes(c.colors), c.mode, Charset::Ascii);
        Pen p = w.penFor(c.attr);
        EXPECT_EQ(p, c.pen) << "attr " << std::hex << int(c.attr) << " colours " << std::dec
                            << c.colors << ": fg " << p.fg << " bg " << p.bg << " bold " << p.bold
                            << " reverse " << p.reverse << " underline " << p.underline;
    }
}

TEST(ScreenWriter, AttributesAreSwitchedOffByAReset) {
    ScreenWriter w(tokenCodes(8), ScreenMode::Color, Charset::Ascii);
    Screen s(3, 1);
    s.at(0, 0) = Cell{'A', 0x0F};
    s.at(1, 0) = Cell{'B', 0x07};
    s.at(2, 0) = Cell{'C', 0x01};
    EXPECT_EQ(update(w, s), "<0,0><0><b><fg 7><bg 0>A<0><fg 7><bg 0>B<fg 4>C<hide>");

    ScreenWriter mono(tokenCodes(0), ScreenMode::Mono, Charset::Ascii);
    s.at(2, 0) = Cell{'C', 0x70};
    EXPECT_EQ(update(mono, s), "<0,0><0><b>A<0>B<r>C<hide>");
}

TEST(ScreenWriter, CharacterSets) {
    Screen s(5, 1);
    s.at(0, 0) = Cell{0xC9, 0x07};  // ╔
    s.at(1, 0) = Cell{0xCD, 0x07};  // ═
    s.at(2, 0) = Cell{'A', 0x07};
    s.at(3, 0) = Cell{0xBB, 0x07};  // ╗
    s.at(4, 0) = Cell{0xB0, 0x07};  // ░, which this terminal cannot draw
    const std::string start = "<0,0><0><fg 7><bg 0>";

    ScreenWriter utf8(tokenCodes(16), ScreenMode::Color, Charset::Utf8);
    EXPECT_EQ(update(utf8, s), start + "\u2554\u2550A\u2557\u2591<hide>");
    ScreenWriter ascii(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    EXPECT_EQ(update(ascii, s), start + "+=A+:<hide>");
    ScreenWriter lines(tokenCodes(16), ScreenMode::Color, Charset::LineDrawing);
    EXPECT_EQ(update(lines, s), start + "<acs>lq</acs>A<acs>k</acs>:<hide>");

    // Without the switching strings the line set cannot be used.
    TerminalCodes noSwitch = tokenCodes(16);
    noSwitch.acsOn.clear();
    ScreenWriter fallback(noSwitch, ScreenMode::Color, Charset::LineDrawing);
    EXPECT_EQ(update(fallback, s), start + "+=A+:<hide>");
}

TEST(ScreenWriter, LineSetStateIsForgottenAfterAReset) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::LineDrawing);
    Screen s(2, 1);
    s.at(0, 0) = Cell{0xC4, 0x07};
    s.at(1, 0) = Cell{0xC4, 0x1F};
    EXPECT_EQ(update(w, s), "<0,0><0><fg 7><bg 0><acs>q<fg 15><bg 4>q<hide>");
    s.at(0, 0) = Cell{0xC4, 0x0F};  // no bold in 16 colours: no reset needed
    s.at(1, 0) = Cell{'x', 0x1F};
    EXPECT_EQ(update(w, s), "<0,0><bg 0>q<bg 4></acs>x");
    ScreenWriter eight(tokenCodes(8), ScreenMode::Color, Charset::LineDrawing);
    s.at(0, 0) = Cell{0xC4, 0x0F};
    s.at(1, 0) = Cell{0xC4, 0x07};
    EXPECT_EQ(update(eight, s), "<0,0><0><b><fg 7><bg 0><acs>q<0><fg 7><bg 0><acs>q<hide>");
}

TEST(ScreenWriter, NewSizeOrInvalidateRepaintsEverything) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(2, 1);
    s.text(0, 0, "ab");
    const std::string full = "<0,0><0><fg 7><bg 0>ab<hide>";
    EXPECT_EQ(update(w, s), full);
    w.invalidate();
    EXPECT_EQ(update(w, s), full);
    EXPECT_EQ(w.repaint(), full);
    EXPECT_EQ(update(w, s), "");
    Screen bigger(3, 1);
    bigger.text(0, 0, "ab");
    EXPECT_EQ(update(w, bigger), "<0,0><0><fg 7><bg 0>ab ");
}

TEST(ScreenWriter, BottomRightCellIsLeftAloneWhereItWouldScroll) {
    TerminalCodes codes = tokenCodes(16);
    codes.lastCellScrolls = true;
    ScreenWriter w(codes, ScreenMode::Color, Charset::Ascii);
    Screen s(2, 2);
    s.text(0, 1, "AB");
    EXPECT_EQ(update(w, s), "<0,0><0><fg 7><bg 0>  <0,1>A<hide>");
    s.text(1, 1, "C");
    EXPECT_EQ(update(w, s), "");
}

TEST(ScreenWriter, ScreensOfTheWrongSizeAreIgnored) {
    ScreenWriter w(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    Screen s(4, 4);
    EXPECT_EQ(w.update(std::span(s.cells).first(10), 4, 4, 0, 0, false), "");
    EXPECT_EQ(w.update(s.cells, 0, 4, 0, 0, false), "");
    EXPECT_EQ(w.repaint(), "");
}

// A screen of megabytes goes out in pieces of about kPieceSize, each handed
// on once the run that crossed the size is done, with no byte lost or
// doubled between them; a small one in one piece.
TEST(ScreenWriter, WideScreensGoOutInPieces) {
    Screen s(700, 120);
    for (std::size_t i = 0; i < s.cells.size(); ++i)
        s.cells[i] = Cell{std::uint8_t('a' + i % 26), std::uint8_t(i * 7 % 256)};
    ScreenWriter pieced(tokenCodes(16), ScreenMode::Color, Charset::Ascii),
        whole(tokenCodes(16), ScreenMode::Color, Charset::Ascii);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> pieces;
        pieced.update(s.cells, s.width, s.height, 3, 4, round == 1,
                      [&](std::string_view piece) { pieces.emplace_back(piece); });
        const std::string all = whole.update(s.cells, s.width, s.height, 3, 4, round == 1);
        if (round == 0) {
            ASSERT_GT(pieces.size(), 2U);
        } else {
            ASSERT_EQ(pieces.size(), 1U) << "a few changed rows";
        }
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i + 1 < pieces.size()) {
                EXPECT_GE(pieces[i].size(), ScreenWriter::kPieceSize) << i;
            }
            // A row here is at most 14 bytes a cell: colours, the character, a move.
            EXPECT_LT(pieces[i].size(), ScreenWriter::kPieceSize + std::size_t{14} * 700) << i;
            joined += pieces[i];
        }
        EXPECT_EQ(joined, all);
        for (int x = 0; x < s.width; x += 2) s.at(x, 5) = Cell{'#', 0x4E};
    }
    std::vector<std::string> pieces;
    Screen small(3, 2);
    pieced.update(small.cells, 3, 2, 0, 0, false,
                  [&](std::string_view piece) { pieces.emplace_back(piece); });
    EXPECT_EQ(pieces, std::vector<std::string>{"<0,0><0><fg 7><bg 0>   <0,1>   <hide>"});
    pieces.clear();
    pieced.update(small.cells, 3, 2, 0, 0, false,
                  [&](std::string_view piece) { pieces.emplace_back(piece); });
    EXPECT_TRUE(pieces.empty()) << "nothing changed, nothing handed on";
}

}  // namespace
}  // namespace platform
