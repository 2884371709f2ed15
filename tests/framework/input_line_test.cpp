/*
 * Tests the one-line text input: editing keys, scrolling, mouse selection and its fixed-size data
 * record. Apart from the record test, each case puts the line into a small dialog, queues input on
 * the scripted terminal and runs the dialog, with checks placed between the keys or after it has
 * closed. Positions in the text count from zero and are offset on the screen by the arrow column
 * on the left.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/keys.h"
#include "support/dialog_support.h"
#include "support/key_script.h"

using namespace framework;

using namespace platform;

namespace {

// The code stays that of the plain key; Shift travels beside it in the modifier field.
constexpr Key shifted(std::uint16_t code) {
    return {code, kbLeftShift};
}
constexpr std::uint16_t kCtrlY = 0x0019;

// A dialog holding one input line, which has the focus.
struct OneInput {
    DialogHarness h;
    TInputLine* input = nullptr;
    TDialog* dialog = nullptr;
    // maxLen limits the characters stored and width the columns on the screen; they are
    // independent, so text can be longer than what is shown.
    OneInput(int maxLen, int width, const std::string& text) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, width + 10, 6), "In");
        d->options |= ofCentered;
        input = d->insert(std::make_unique<TInputLine>(TRect(3, 2, 3 + width, 3), maxLen));
        input->setText(text);
        // Done after the text is set, so the line receives the focus with its text in place and
        // selects it. The first editing case depends on that selection.
        d->selectNext(false);
        dialog = h.show(std::move(d));
    }
};

}  // namespace

// On arrival the cursor is at the end of the selected text, so in "abc" Left moves from 3 to 2 and
// X gives "abXc". In "one two three" two Ctrl+Right go from 0 to 4 to 8, where Del removes the
// 't'. With Shift+Home, End and Left first put the cursor at 5, so "abcde" is selected and "f"
// remains.
TEST(InputLine, EditingKeys) {
    struct Case {
        const char* what;
        std::string text;
        int maxLen;
        std::vector<Key> keys;
        std::string result;
        int cursor;
    };
    const Case cases[] = {
        {"typing replaces the text selected on arrival", "abc", 10, {{'x'}}, "x", 1},
        {"End, then typing appends", "abc", 10, {{kbEnd}, {'d'}}, "abcd", 4},
        {"an arrow drops the selection", "abc", 10, {{kbLeft}, {'X'}}, "abXc", 3},
        {"Home and Del", "abc", 10, {{kbHome}, {kbDel}}, "bc", 0},
        {"Backspace", "abc", 10, {{kbEnd}, {kbBack}, {kbBack}}, "a", 1},
        {"insert in the middle", "abc", 10, {{kbHome}, {kbRight}, {'X'}}, "aXbc", 2},
        {"Ins switches to overwriting", "abc", 10, {{kbHome}, {kbIns}, {'X'}, {'Y'}}, "XYc", 2},
        {"the maximum length holds", "abc", 4, {{kbEnd}, {'d'}, {'e'}, {'f'}}, "abcd", 4},
        {"Ctrl+Left to the word start",
         "one two three",
         20,
         {{kbEnd}, {kbCtrlLeft}, {'X'}},
         "one two Xthree",
         9},
        {"Ctrl+Right past words",
         "one two three",
         20,
         {{kbHome}, {kbCtrlRight}, {kbCtrlRight}, {kbDel}},
         "one two hree",
         8},
        {"Shift+Left selects",
         "abcdef",
         10,
         {{kbEnd}, shifted(kbLeft), shifted(kbLeft), {'X'}},
         "abcdX",
         5},
        {"Shift+Right selects, Backspace deletes it",
         "abcdef",
         10,
         {{kbHome}, shifted(kbRight), shifted(kbRight), {kbBack}},
         "cdef",
         0},
        {"Shift+Home selects to the start",
         "abcdef",
         10,
         {{kbEnd}, {kbLeft}, shifted(kbHome), {kbDel}},
         "f",
         0},
        {"Ctrl+Y empties", "abc", 10, {{kCtrlY}}, "", 0},
        {"nothing to delete", "", 5, {{kbBack}, {kbDel}, {kbLeft}, {kbCtrlLeft}}, "", 0},
        {"code page 437 characters are text", "", 5, {{0x82}, {0xDB}}, "\x82\xDB", 2},
    };
    for (const Case& c : cases) {
        OneInput t(c.maxLen, 20, c.text);
        script(t.h.term, c.keys);
        // Esc closes the dialog without touching the line, so text and cursor can still be read as
        // the keys left them.
        t.h.term.key(kbEsc);
        t.h.exec();
        EXPECT_EQ(t.input->text(), c.result) << c.what;
        EXPECT_EQ(t.input->cursorPos(), c.cursor) << c.what;
    }
}

TEST(InputLine, KeysItDoesNotUsePassOn) {
    OneInput t(10, 20, "abc");
    t.h.term.key(kbEnter);  // no default button: the dialog's broadcast finds none
    t.h.term.key(altLetterCode('Q'));
    t.h.term.key(kbF2);
    t.h.term.then([&] { EXPECT_EQ(t.input->text(), "abc"); });
    t.h.term.key(kbEsc);  // Esc reaches the dialog through the input line
    EXPECT_TRUE(t.h.exec());
    EXPECT_EQ(t.h.result, cmCancel);
}

// The cursor stands after the tenth character. With the first shown position at 4 it falls on
// column 10 - 4 + 1 = 7, the blank right arrow column, so that column serves as the cursor's place
// at the end.
TEST(InputLine, ScrollsWithinItsWidthAndShowsArrows) {
    OneInput t(20, 8, "0123456789");  // six columns of text between the arrow columns
    TPoint at = t.h.at(t.input);
    t.h.term.then([&] {
        EXPECT_EQ(t.h.term.text(at.x + 1, at.y, 6), "456789") << "the end, where the cursor is";
        EXPECT_EQ(t.h.term.cell(at.x, at.y).ch, 0x11) << "text hidden on the left";
        EXPECT_EQ(t.h.term.cell(at.x + 7, at.y).ch, ' ');
        EXPECT_EQ(t.h.term.cursorX(), at.x + 7);
        EXPECT_TRUE(t.h.term.cursorVisible());
    });
    t.h.term.key(kbHome);
    t.h.term.then([&] {
        EXPECT_EQ(t.h.term.text(at.x + 1, at.y, 6), "012345");
        EXPECT_EQ(t.h.term.cell(at.x, at.y).ch, ' ');
        EXPECT_EQ(t.h.term.cell(at.x + 7, at.y).ch, 0x10) << "text hidden on the right";
        EXPECT_EQ(t.h.term.cursorX(), at.x + 1);
    });
    // Seven steps from the start put the cursor at 7. Unscrolled, that would be column 8, just
    // outside the eight columns, so the text scrolls by one and no more.
    for (int i = 0; i < 7; ++i) t.h.term.key(kbRight);
    t.h.term.then([&] {
        EXPECT_EQ(t.input->firstPos(), 1);
        EXPECT_EQ(t.h.term.text(at.x + 1, at.y, 6), "123456");
    });
    t.h.execUntilScriptEnds();
}

TEST(InputLine, MousePlacesTheCursorAndSelects) {
    OneInput t(20, 12, "0123456789");
    TPoint at = t.h.at(t.input);
    // Written as 1 + 3 to show the arrow column plus the text position.
    t.h.term.click(at.x + 1 + 3, at.y);
    t.h.term.then([&] {
        EXPECT_EQ(t.input->cursorPos(), 3);
        EXPECT_FALSE(t.input->hasSelection());
    });
    // This press follows the click with no time between, but on another cell, so it does not count
    // as a double click. Columns 2 and 5 are positions 1 and 4, which selects "123".
    t.h.term.mouse(MouseAction::Down, at.x + 2, at.y);
    t.h.term.mouse(MouseAction::Move, at.x + 5, at.y, mbLeftButton);
    t.h.term.mouse(MouseAction::Up, at.x + 5, at.y, 0);
    t.h.term.then([&] {
        EXPECT_EQ(t.input->selStart(), 1);
        EXPECT_EQ(t.input->selEnd(), 4);
    });
    // Typing replaces the selected "123" and leaves eight characters, hence the selection end of 8
    // further down.
    t.h.term.type("X");
    t.h.term.then([&] { EXPECT_EQ(t.input->text(), "0X456789"); });
    t.h.term.click(at.x + 3, at.y);
    t.h.term.click(at.x + 3, at.y);  // a double click selects everything
    t.h.term.then([&] {
        EXPECT_EQ(t.input->selStart(), 0);
        EXPECT_EQ(t.input->selEnd(), 8);
    });
    t.h.execUntilScriptEnds();
}

// The record is one byte longer than the maximum text, for the closing zero. Reading stops at a
// zero or at the maximum length, so "wxyz" without a zero gives "wxy". Writing clears the rest of
// the record, so the old 'z' does not survive behind a shorter text.
TEST(InputLine, TransferRecordIsTheTextThenZeros) {
    TInputLine in(TRect(0, 0, 10, 1), 3);
    ASSERT_EQ(in.dataSize(), 4u);
    std::array<std::uint8_t, 4> rec{'a', 'b', 0, 'z'};
    in.setData(rec);
    EXPECT_EQ(in.text(), "ab");
    in.getData(rec);
    EXPECT_EQ(rec, (std::array<std::uint8_t, 4>{'a', 'b', 0, 0}));
    std::array<std::uint8_t, 4> full{'w', 'x', 'y', 'z'};  // no terminating zero
    in.setData(full);
    EXPECT_EQ(in.text(), "wxy");
    in.getData(full);
    EXPECT_EQ(full, (std::array<std::uint8_t, 4>{'w', 'x', 'y', 0}));
}
