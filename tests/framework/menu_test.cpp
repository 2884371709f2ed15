#include <gtest/gtest.h>

#include <algorithm>

#include "framework/menu.h"
#include "framework/status_line.h"
#include "platform/keys.h"
#include "support/harness.h"

using namespace framework;

using namespace platform;

namespace {

enum : std::uint16_t { cmOpen = 100, cmSave, cmDeep, cmCut = 110, cmCopy, cmAbout = 120 };

// A bar of two drop-down menus and an item on the bar itself:
//   " File  Edit  Help", File's box at (1,1)-(18,8) with Open (row 2), Save
//   (3, disabled), a separator, More (5, a submenu at (16,5)-(26,8) with Deep on
//   row 6) and Exit (6); Edit's box at (7,1) with Cut (row 2) and Copy (3).
struct MenuApp : TProgram {
    std::vector<std::uint16_t> commands;

    explicit MenuApp(Terminal& t) : TProgram(t) {
        initScreen();
        disableCommand(cmSave);
    }
    std::unique_ptr<TMenuBar> initMenuBar(TRect r) override {
        return std::make_unique<TMenuBar>(
            r, TMenu{{subMenu("~F~ile", 0,
                              {menuItem("~O~pen", cmOpen, kbF3, 0, "F3"),
                               menuItem("~S~ave", cmSave, kbF2, 0, "F2"), menuSeparator(),
                               subMenu("~M~ore", 0, {menuItem("~D~eep", cmDeep, 0, 0)}),
                               menuItem("E~x~it", cmQuit, altLetterCode('X'), 0, "Alt+X")}),
                      subMenu("~E~dit", 0,
                              {menuItem("~C~ut", cmCut, 0, 0), menuItem("C~o~py", cmCopy, 0, 0)}),
                      menuItem("~H~elp", cmAbout, 0, 0)}});
    }
    std::unique_ptr<TStatusLine> initStatusLine(TRect r) override {
        return std::make_unique<TStatusLine>(
            r, std::vector<TStatusDef>{{0, 0xFFFF, {{"~F10~ Menu", kbF10, cmMenu}}}});
    }
    void handleEvent(TEvent& e) override {
        if (e.what == evCommand) commands.push_back(e.message.command);
        TProgram::handleEvent(e);
    }
    bool saw(std::uint16_t c) const {
        return std::find(commands.begin(), commands.end(), c) != commands.end();
    }
};

struct MenuHarness : Harness<MenuApp> {
    using Harness<MenuApp>::Harness;
    bool fileOpen() const { return term.text(4, 2, 4) == "Open"; }
    bool editOpen() const { return term.text(10, 2, 3) == "Cut"; }
    bool moreOpen() const { return term.text(19, 6, 4) == "Deep"; }
    void drag(MouseAction a, int x, int y) { term.mouse(a, x, y, a == MouseAction::Up ? 0 : 1); }
};

}  // namespace

TEST(Menu, KeyboardOpensMovesChoosesAndCloses) {
    MenuHarness h;
    h.term.key(kbF10);
    h.term.then([&] { EXPECT_FALSE(h.fileOpen()) << "F10 lights the bar only"; });
    h.term.key(kbDown);
    h.term.then([&] { EXPECT_TRUE(h.fileOpen()); });
    h.term.key(kbRight);
    h.term.then([&] { EXPECT_TRUE(h.editOpen()); });
    h.term.key(kbEsc);
    h.term.then([&] { EXPECT_FALSE(h.editOpen()) << "Esc closes the box, the bar stays lit"; });
    h.term.key(kbLeft);
    h.term.key(kbEnter);
    h.term.keys({kbDown, kbEnter});  // the highlight lands on Save: disabled, nothing
    h.term.then([&] {
        EXPECT_TRUE(h.fileOpen());
        EXPECT_FALSE(h.app->saw(cmSave));
    });
    h.term.keys({kbDown, kbRight});  // over the separator to More, into its box
    h.term.then([&] { EXPECT_TRUE(h.moreOpen()); });
    h.term.key(kbLeft);
    h.term.then([&] { EXPECT_FALSE(h.moreOpen()) << "Left leaves the submenu only"; });
    h.term.keys({kbRight, kbEnter});
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmDeep)); });
    h.term.key(altLetterCode('E'));
    h.term.key('o');  // the hot letter of Copy
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmCopy)); });
    h.term.key(altLetterCode('H'));  // an item on the bar runs at once
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmAbout)); });
    h.term.key(kbF2);  // the hot key of a disabled item is muted
    h.term.key(kbF3);
    h.term.then([&] {
        EXPECT_FALSE(h.app->saw(cmSave));
        EXPECT_TRUE(h.app->saw(cmOpen));
    });
    h.term.key(altLetterCode('X'));
    EXPECT_TRUE(h.run());
}

TEST(Menu, DisabledItemsAreMutedInTheirColours) {
    MenuHarness h;
    h.term.key(altLetterCode('F'));
    h.term.then([&] {
        EXPECT_NE(h.term.attr(5, 3), h.term.attr(5, 5)) << "Save is greyed, More is not";
        EXPECT_EQ(h.term.attr(5, 5), h.term.attr(4, 6)) << "More and Exit alike";
        EXPECT_EQ(h.term.attr(4, 3), h.term.attr(5, 3)) << "no hot letter on a greyed item";
    });
    h.term.key(kbEsc);
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
}

// Press on a title, drag into the box and let go on an item: the box is there
// as soon as the button goes down.
TEST(Menu, PressDragReleaseChoosesAnItem) {
    MenuHarness h;
    h.drag(MouseAction::Down, 3, 0);
    h.drag(MouseAction::Move, 4, 2);
    h.drag(MouseAction::Up, 4, 2);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmOpen)); });
    // Released on a disabled item: nothing, and the box stays for another try.
    h.drag(MouseAction::Down, 3, 0);
    h.drag(MouseAction::Move, 4, 3);
    h.drag(MouseAction::Up, 4, 3);
    h.term.then([&] {
        EXPECT_TRUE(h.fileOpen());
        EXPECT_FALSE(h.app->saw(cmSave));
    });
    h.term.click(60, 12);  // outside: everything closes, nothing chosen
    h.term.then([&] {
        EXPECT_FALSE(h.fileOpen());
        EXPECT_EQ(h.app->topModal(), h.app.get());
    });
    h.runUntilScriptEnds();
}

TEST(Menu, DraggingAlongTheBarSwitchesTheOpenMenu) {
    MenuHarness h;
    h.drag(MouseAction::Down, 3, 0);
    h.drag(MouseAction::Move, 4, 0);
    h.drag(MouseAction::Move, 4, 2);  // down into File's box and back up to Edit
    h.drag(MouseAction::Move, 9, 0);
    h.term.then([&] {
        EXPECT_TRUE(h.editOpen());
        EXPECT_FALSE(h.fileOpen());
    });
    h.drag(MouseAction::Move, 10, 3);
    h.drag(MouseAction::Up, 10, 3);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmCopy)); });
    // Out of a box onto the item on the bar itself: letting go there chooses it.
    h.drag(MouseAction::Down, 3, 0);
    h.drag(MouseAction::Move, 15, 0);
    h.term.then([&] { EXPECT_FALSE(h.fileOpen()); });
    h.drag(MouseAction::Up, 15, 0);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmAbout)); });
    h.runUntilScriptEnds();
}

TEST(Menu, ClicksOnTitlesOpenSwitchAndClose) {
    MenuHarness h;
    h.term.click(40, 0);  // the bar beyond its items
    h.term.then([&] {
        EXPECT_FALSE(h.fileOpen());
        EXPECT_EQ(h.app->topModal(), h.app.get()) << "no menu runs";
    });
    h.term.click(3, 0);
    h.term.then([&] { EXPECT_TRUE(h.fileOpen()) << "a click leaves the box open"; });
    h.term.click(9, 0);
    h.term.then([&] { EXPECT_TRUE(h.editOpen()); });
    h.term.click(9, 0);
    h.term.then([&] {
        EXPECT_FALSE(h.editOpen()) << "a click on the open menu's title closes it";
        EXPECT_EQ(h.app->topModal(), h.app.get());
    });
    h.term.click(15, 0);  // Help, on the bar itself
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmAbout)); });
    h.runUntilScriptEnds();
}

TEST(Menu, SubmenusByMouseAndClicksBackInTheParentBox) {
    MenuHarness h;
    h.term.click(3, 0);
    h.term.click(4, 5);  // More
    h.term.then([&] { EXPECT_TRUE(h.moreOpen()); });
    h.term.click(4, 2);  // Open, in the parent box while More is open
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmOpen)); });
    h.term.click(3, 0);
    h.term.click(4, 5);
    h.term.click(19, 6);  // Deep
    h.term.then([&] {
        EXPECT_TRUE(h.app->saw(cmDeep));
        EXPECT_FALSE(h.fileOpen());
    });
    h.runUntilScriptEnds();
}

// On a short screen a box reaches over the status line; a click there is the box's.
TEST(Menu, BoxOverTheStatusLineTakesItsClicks) {
    MenuHarness h(40, 6);
    h.term.click(3, 0);
    h.term.then([&] {
        EXPECT_EQ(h.term.text(4, 5, 4), "Exit") << h.term.dump();
        EXPECT_EQ(h.term.text(4, 1, 4), "Open");
    });
    h.term.click(5, 5);
    EXPECT_TRUE(h.run()) << "Exit chosen";
    EXPECT_TRUE(h.app->saw(cmQuit));
    EXPECT_FALSE(h.app->saw(cmMenu));
}

TEST(Menu, ResizeWhileOpenKeepsWorking) {
    MenuHarness h;
    h.term.key(altLetterCode('F'));
    h.term.resize(12, 4);
    h.term.key(kbDown);
    h.term.resize(80, 25);
    h.term.then([&] {
        EXPECT_TRUE(h.fileOpen());
        EXPECT_EQ(h.term.text(4, 6, 4), "Exit") << "the box keeps its size";
        EXPECT_EQ(h.app->menuBar->size.x, 80);
        EXPECT_EQ(h.term.text(1, 24, 8), "F10 Menu");
    });
    h.term.key(kbEnter);  // Save is disabled; Enter on it does nothing
    h.term.key(kbUp);
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmOpen)); });
    h.runUntilScriptEnds();
}
