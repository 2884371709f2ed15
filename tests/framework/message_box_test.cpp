/*
 * Opens modal message boxes on a scripted in-memory terminal and checks both the picture and the
 * command each one returns. Keys, clicks and checks are queued first; show() then opens the box
 * and the queue plays out while it is modal, so whatever a box needs must be queued before that
 * call. findBox() reads the frame's corners back from the screen cells, and the size, position and
 * close icon checks build on them. The last test runs with no application at all.
 */
#include <gtest/gtest.h>

#include "framework/message_box.h"
#include "platform/keys.h"
#include "support/harness.h"

using namespace framework;

using namespace platform;

namespace {

// The box's frame on screen: top-left and bottom-right corners.
struct Box {
    // Both corners are cells of the frame itself, so a width is b.x - a.x + 1.
    TPoint a, b;
};

// Scans row by row, keeping the first 0xC9 and the last 0xBC. A corner that is not on the screen
// stays at -1.
Box findBox(const MemoryTerminal& term) {
    Box box{{-1, -1}, {-1, -1}};
    for (int y = 0; y < term.height(); ++y)
        for (int x = 0; x < term.width(); ++x) {
            if (term.cell(x, y).ch == 0xC9 && box.a.x < 0) box.a = {x, y};
            if (term.cell(x, y).ch == 0xBC) box.b = {x, y};
        }
    return box;
}

// Returns the command that ended the box, or 0 if the modal run never got as far as setting it.
std::uint16_t show(Harness<>& h, std::string_view text, std::uint16_t options) {
    std::uint16_t r = 0;
    EXPECT_TRUE(h.runModal([&] { r = messageBox(text, options); }));
    return r;
}

}  // namespace

TEST(MessageBox, TitleAndButtonsFollowTheOptionBits) {
    struct Case {
        std::uint16_t options;
        const char* title;
        std::vector<std::string> buttons, absent;
        std::uint16_t onEnter;
    };
    // In each row the command expected for Enter is that of the first button listed.
    const Case cases[] = {
        {0x0303, " Confirm ", {"Yes", "No"}, {"OK", "Cancel"}, cmYes},
        {mfError | mfOKButton, " Error ", {"OK"}, {"Yes", "Cancel"}, cmOK},
        {mfWarning | mfYesNoCancel, " Warning ", {"Yes", "No", "Cancel"}, {"OK"}, cmYes},
        {mfInformation | mfOKCancel, " Information ", {"OK", "Cancel"}, {"Yes"}, cmOK},
    };
    for (const Case& c : cases) {
        Harness<> h;
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains(c.title)) << c.title << h.term.dump();
            for (const auto& b : c.buttons) EXPECT_TRUE(h.term.contains(b)) << c.title << b;
            for (const auto& b : c.absent) EXPECT_FALSE(h.term.contains(b)) << c.title << b;
        });
        // Queued behind the check, because Enter ends the box and takes its picture away.
        h.term.key(kbEnter);
        EXPECT_EQ(show(h, "Text", c.options), c.onEnter) << c.title;
    }
}

TEST(MessageBox, EveryWayOfAnsweringGivesItsCommand) {
    struct Case {
        const char* what;
        std::function<void(Harness<>&)> answer;
        std::uint16_t result;
    };
    const Case cases[] = {
        {"Esc", [](Harness<>& h) { h.term.key(kbEsc); }, cmCancel},
        {"a plain letter", [](Harness<>& h) { h.term.key('n'); }, cmNo},
        {"Alt+letter", [](Harness<>& h) { h.term.key(altLetterCode('N')); }, cmNo},
        {"Tab then Enter",
         [](Harness<>& h) {
             h.term.keys({kbTab, kbEnter});
         },
         cmNo},
        {"a click on No",
         [](Harness<>& h) {
             h.term.then([&h] {
                 // The button's place is known only once the box is drawn, hence the lookup inside
                 // the script. find() gives the row first, click() takes the column first.
                 auto [y, x] = h.term.find("No");
                 h.term.click(x, y);
             });
             h.term.key(0);  // the click above lands after this
         },
         cmNo},
        {"the close icon",
         [](Harness<>& h) {
             h.term.then([&h] {
                 Box b = findBox(h.term);
                 h.term.click(b.a.x + 3, b.a.y);
             });
             h.term.key(0);
         },
         cmCancel},
    };
    for (const Case& c : cases) {
        Harness<> h;
        c.answer(h);
        EXPECT_EQ(show(h, "Print Summary?", 0x0303), c.result) << c.what;
    }
}

TEST(MessageBox, SizedToItsLinesAndCentred) {
    Harness<> h;
    const std::string text = "\"Tour of Duty Points:\"\r\nValue not within range 0 to 2147483647";
    h.term.then([&] {
        Box b = findBox(h.term);
        auto [y1, x1] = h.term.find("\"Tour of Duty Points:\"");
        auto [y2, x2] = h.term.find("Value not within range 0 to 2147483647");
        EXPECT_EQ(y2, y1 + 1) << "the carriage return breaks the line, the line feed is skipped";
        EXPECT_EQ(x1, x2);
        EXPECT_EQ(b.b.x - b.a.x + 1, 38 + 6) << "the longest line and a margin of three";
        EXPECT_EQ(b.a.y, y1 - 2);
        // Two lines of text and six more rows make 8, the height used for centring below.
        EXPECT_EQ(b.b.y - b.a.y + 1, 2 + 6);
        // Centred on the 80 x 23 desktop below the menu bar.
        EXPECT_EQ(b.a.x, (80 - 44) / 2);
        // The 15 spare rows halve to 7, so the top is on row 8, with seven desktop rows above the
        // box and eight below.
        EXPECT_EQ(b.a.y, 1 + (23 - 8) / 2);
    });
    h.term.key(kbEnter);
    EXPECT_EQ(show(h, text, mfError | mfOKButton), cmOK);

    // Without a label the range message starts with an empty line.
    Harness<> h2;
    h2.term.then([&] {
        Box b = findBox(h2.term);
        // The first line of text is two rows below the frame's top, so the empty line pushes this
        // one to the third.
        EXPECT_EQ(h2.term.find("Value").first, b.a.y + 3);
    });
    h2.term.key(kbEsc);
    show(h2, "\r\nValue not within range 0 to 99", mfError | mfOKButton);
}

TEST(MessageBox, LongTextWrapsWithinTheScreen) {
    Harness<> h(50, 20);
    std::string text;
    // 150 characters, three times the width of the screen.
    for (int i = 0; i < 30; ++i) text += "word ";
    h.term.then([&] {
        Box b = findBox(h.term);
        EXPECT_GE(b.a.x, 0);
        EXPECT_LT(b.b.x, 50);
        // One row of text would make a box 7 high, a difference of 6; anything above that means
        // the text was wrapped.
        EXPECT_GT(b.b.y - b.a.y, 6) << "more than one row of text";
    });
    h.term.key(kbEnter);
    EXPECT_EQ(show(h, text, mfInformation | mfOKButton), cmOK);
}

TEST(MessageBox, WithoutAnApplicationNothingIsShown) {
    // Stops the test here if an application is still registered, since the call below would then
    // have one to show its box in, with no key queued to end it.
    ASSERT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(messageBox("Nobody sees this", mfError | mfOKButton), cmCancel);
}
