/*
 * Plays scripted keystrokes into the whole application and checks the summary window, the status
 * row and the Windows menu as a user would see them. Keys and checks are queued on the harness's
 * terminal in the order they are to happen, and runUntilScriptEnds() plays them, so a check sees
 * what the keys queued before it left behind. The lambdas capture locals by reference, so those
 * locals must outlive that call. Issued commands are recorded too, which lets saw() tell a key
 * that raised a command from a mute one.
 */
#include <gtest/gtest.h>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "platform/keys.h"
#include "summary/summary_window.h"
#include "support/app/app_harness.h"

using namespace framework;
using namespace commands;
using namespace pilot;
using namespace summary;

using namespace platform;

TEST(SummaryApp, SummaryWindowStatusKeysAndHint) {
    WithPilot h;
    h.term.key(altLetterCode('S'));
    h.term.then([&] {
        // A failed ASSERT_ returns from this lambda, not from the test.
        ASSERT_NE(FindSummaryWindow(h.app->deskTop), nullptr) << h.term.dump();
        std::string s = h.statusRow();
        EXPECT_NE(s.find("Alt-X Exit"), std::string::npos) << s;
        EXPECT_NE(s.find("F7:Print"), std::string::npos);
        EXPECT_NE(s.find("F8:Write to File"), std::string::npos);
        EXPECT_NE(s.find("F10:Menu"), std::string::npos);
        EXPECT_NE(s.find("Pilot file Summary"), std::string::npos);
        EXPECT_TRUE(h.term.contains("ROOKIE")) << h.term.dump();
    });
    h.term.key(kbF7);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Print Summary?")) << h.term.dump(); });
    // Answers the print question, so that F8 meets the window and not an open dialog.
    h.term.key('n');
    h.term.key(kbF8);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("ROOKIE.SUM")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("Save Pilot File Summary"));
        EXPECT_NE(h.statusRow().find("Output Summary to disk file"), std::string::npos);
    });
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
    // Both dialogs were turned down, yet the commands count as seen: the record is of the command,
    // not of a finished print or file.
    EXPECT_TRUE(h.app->saw(cmPrintSummary));
    EXPECT_TRUE(h.app->saw(cmWriteSummary));
}

TEST(SummaryApp, F7WhileTheSummaryItemIsHighlightedActsOnTheFrontWindowOrNothing) {
    {
        WithPilot h;
        h.term.keys({kbF10, kbRight, kbRight, kbRight, kbF7});
        h.term.then([&] {
            // The key becomes a command even with no window open, so the absent question shows
            // that nothing acted on it.
            EXPECT_TRUE(h.app->saw(cmPrintSummary));
            EXPECT_FALSE(h.term.contains("Print Summary?")) << "no window: nothing happens";
        });
        h.runUntilScriptEnds();
    }
    WithPilot h;
    h.term.key(altLetterCode('S'));
    h.term.keys({kbF10, kbRight, kbRight, kbRight, kbF7});
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Print Summary?")) << h.term.dump(); });
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
}

TEST(SummaryApp, WindowsCommandsFromTheirKeysAndTheWindowsMenu) {
    WithPilot h;
    // Set by early steps and read by later ones, hence declared outside the lambdas.
    TView* first = nullptr;
    TView* second = nullptr;
    h.term.key(altLetterCode('S'));
    h.term.then([&] { first = h.app->deskTop->current; });
    h.term.key(altLetterCode('S'));
    h.term.then([&] {
        second = h.app->deskTop->current;
        ASSERT_NE(first, second);
    });
    // Size/Move: its own context with the display-only items and its hint.
    h.term.key(kbCtrlF5, kbCtrlShift);
    h.term.then([&] {
        EXPECT_TRUE(second->getState(sfDragging));
        std::string s = h.statusRow();
        for (const char* item : {"\x18\x19\x1A\x1B:Move,", "Shift-\x18\x19\x1A\x1B:Resize,",
                                 "Enter:Done,", "Esc:Cancel", "\xB3 RESIZE/MOVE"})
            EXPECT_NE(s.find(item), std::string::npos) << item << " / " << s;
        EXPECT_EQ(s.find("F7:Print"), std::string::npos);
    });
    h.term.key(kbLeft);
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_FALSE(second->getState(sfDragging));
        // The window stood at column 0, so one step left gives -1: it may hang over the desktop's
        // left edge.
        EXPECT_EQ(second->origin.x, -1) << "moved one column left";
        EXPECT_NE(h.statusRow().find("F7:Print"), std::string::npos);
    });
    h.term.key(kbF5);
    // The extent starts at 0,0 and the bounds are relative to the desktop, so equality means the
    // window fills it.
    h.term.then([&] { EXPECT_EQ(second->getBounds(), h.app->deskTop->getExtent()); });
    h.term.key(kbF6);
    h.term.then([&] { EXPECT_EQ(h.app->deskTop->current, first); });
    h.term.key(kbShiftF6, kbLeftShift);
    h.term.then([&] { EXPECT_EQ(h.app->deskTop->current, second); });
    h.term.keys({altLetterCode('W'), 't'});
    h.term.then([&] {
        TRect a = first->getBounds(), b = second->getBounds();
        EXPECT_EQ(a.height(), h.app->deskTop->size.y);
        EXPECT_EQ(a.width() + b.width(), h.app->deskTop->size.x) << "side by side";
    });
    h.term.keys({altLetterCode('W'), 'a'});
    h.term.then([&] {
        EXPECT_EQ(first->origin, (TPoint{0, 0}));
        EXPECT_EQ(second->origin, (TPoint{1, 1}));
    });
    h.term.key(kbAltF3, kbAltShift);
    h.term.then([&] {
        // The second window is gone from here on, so no later step may use its pointer.
        EXPECT_EQ(FindSummaryWindow(h.app->deskTop), first) << "the front one closed";
        EXPECT_EQ(h.app->deskTop->current, first);
    });
    h.term.keys({altLetterCode('W'), 'c'});
    h.term.then([&] {
        EXPECT_EQ(FindSummaryWindow(h.app->deskTop), nullptr);
        EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos);
    });
    h.runUntilScriptEnds();
}

// Zoom, Size/Move, Next, Previous and Close have nothing to act on without a
// window: greyed in the Windows menu and their keys mute, until one opens.
TEST(SummaryApp, WindowCommandsGreyedAndMuteWhileNoWindowIsOpen) {
    struct Item {
        const char* text;  // past the hot letter
        std::uint16_t key, command;
    };
    const Item items[] = {{"ize/Move", kbCtrlF5, cmResize},
                          {"oom", kbF5, cmZoom},
                          {"ext", kbF6, cmNext},
                          {"revious", kbShiftF6, cmPrev},
                          {"lose", kbAltF3, cmClose}};
    WithPilot h;
    auto expectItems = [&](std::uint8_t attr, const char* state) {
        for (const Item& item : items) {
            // find() gives the row first, negative when the text is absent, while attr() takes the
            // column first.
            auto [y, x] = h.term.find(item.text);
            ASSERT_GE(y, 0) << item.text << "\n" << h.term.dump();
            EXPECT_EQ(h.term.attr(x, y), attr) << item.text << ", " << state;
        }
        auto [y, x] = h.term.find("Cascade");
        // This search includes the hot letter, the "a" at x + 1, which has its own colour; x + 2
        // is the "s", in the item's ordinary colour.
        EXPECT_EQ(h.term.attr(x + 2, y), 0x3F) << "Cascade always enabled, " << state;
    };
    h.term.key(altLetterCode('W'));
    h.term.then([&] { expectItems(0x38, "no window"); });
    // Leaves the menu, so that the keys sent next reach the application instead of the menu.
    h.term.keys({kbEsc, kbEsc});
    for (const Item& item : items) h.term.key(item.key);
    h.term.then([&] {
        // A disabled command is not issued at all, unlike F7 without a window, whose command is
        // seen and then ignored.
        for (const Item& item : items) EXPECT_FALSE(h.app->saw(item.command)) << item.text;
    });
    h.term.key(altLetterCode('S'));
    h.term.key(altLetterCode('W'));
    h.term.then([&] { expectItems(0x3F, "a summary window"); });
    h.term.keys({kbEsc, kbEsc, kbF5});
    h.term.then([&] {
        EXPECT_TRUE(h.app->saw(cmZoom));
        EXPECT_EQ(h.app->deskTop->current->getBounds(), h.app->deskTop->getExtent());
    });
    // Closes the window before opening the menu, to show that the items go grey again and not just
    // at the start.
    h.term.keys({kbAltF3, altLetterCode('W')});
    h.term.then([&] {
        EXPECT_EQ(FindSummaryWindow(h.app->deskTop), nullptr);
        expectItems(0x38, "the window closed");
    });
    h.term.keys({kbEsc, kbEsc});
    h.runUntilScriptEnds();
}
