/*
 * Runs the application on an in-memory terminal and checks its menus, status line, colours,
 * command enabling and shell item. A test queues keys, mouse events and callbacks as a script; the
 * program plays them in that order once a run call starts it, so checks inside a callback see the
 * screen as the steps before it left it. Checks of recorded commands may also follow the run.
 * Callbacks capture locals by reference, so whatever they use must live until the run is over.
 * Most of the tests start with no pilot loaded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commands/ids.h"
#include "platform/keys.h"
#include "support/app/app_harness.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace commands;
using namespace pilot;

using namespace platform;

namespace {

// Column of a text on a row, or -1.
int col(const MemoryTerminal& t, int y, const std::string& text) {
    // The offset in the row's string serves as the column, so a row must hold one byte per cell.
    // The hint bar is likewise searched for as the single byte \xB3.
    auto p = t.row(y).find(text);
    return p == std::string::npos ? -1 : int(p);
}

// The system without a pilot: the open dialog that comes first is cancelled.
struct EmptyDesktop : AppHarness {
    // The size goes straight to the harness, so a test can start on a screen other than 80 by 25.
    explicit EmptyDesktop(int width = 80, int height = 25)
        : AppHarness(std::nullopt, width, height) {
        // Queued in the constructor, so it comes before anything a test adds. Without it the
        // test's first key would go to the open dialog.
        term.key(kbEsc);
    }
};

}  // namespace

// The attributes used in these tests: 0x3E is a hot letter or a key name, 0x3F plain text, 0x38 a
// greyed item. On a highlighted item 0x1F is plain text and 0x17 greyed.
TEST(Shell, EmptyDesktopShowsItsKeysAndColours) {
    EmptyDesktop h;
    h.term.then([&] {
        std::string status = h.statusRow();
        EXPECT_NE(status.find("Alt-X Exit"), std::string::npos) << status;
        EXPECT_NE(status.find("F2:Save"), std::string::npos);
        EXPECT_NE(status.find("F3:Open"), std::string::npos);
        EXPECT_NE(status.find("F10:Menu"), std::string::npos);
        // \xB3 is the bar drawn in front of a hint; with no menu open there is neither.
        EXPECT_EQ(status.find('\xB3'), std::string::npos) << "no hint bar";
        EXPECT_EQ(h.term.attr(40, 12), 0x4D);
        // Menu bar: normal text and hot letters.
        int p = col(h.term, 0, "Pilot");
        ASSERT_GE(p, 0);
        // P is the hot letter of "Pilot", so it has 0x3E and the "i" after it 0x3F.
        EXPECT_EQ(h.term.attr(p, 0), 0x3E);
        EXPECT_EQ(h.term.attr(p + 1, 0), 0x3F);
        // F2 is disabled with nothing loaded.
        int f2 = col(h.term, 24, "F2:Save");
        EXPECT_EQ(h.term.attr(f2, 24), 0x38);
        int a = col(h.term, 24, "Alt-X");
        EXPECT_EQ(h.term.attr(a, 24), 0x3E);
        // "Alt-X " is six characters long, so a + 6 is the E of "Exit", the label after the key
        // name.
        EXPECT_EQ(h.term.attr(a + 6, 24), 0x3F);
    });
    h.runUntilScriptEnds();
}

TEST(Shell, NothingLoadedGreysEditorsButNotLaterTours) {
    EmptyDesktop h;
    h.term.key(altLetterCode('E'));
    h.term.then([&] {
        // find gives the row first, but attr and text take the column first. A negative row means
        // that the text is not on the screen.
        auto [y, x] = h.term.find("Profile");
        ASSERT_GE(y, 0);
        // A disabled item can still be highlighted; it then shows 0x17 instead of the 0x38 it has
        // elsewhere in the menu.
        EXPECT_EQ(h.term.attr(x, y), 0x17) << "highlighted first item, greyed";
        auto [ym, xm] = h.term.find("Medals");
        EXPECT_EQ(h.term.attr(xm + 1, ym), 0x38);
        auto [yr, xr] = h.term.find("Quick Revive");
        EXPECT_EQ(h.term.attr(xr, yr), 0x38);
    });
    // Up from the first item wraps round to the bottom of the menu. Enter then opens the submenu
    // with the tours.
    h.term.keys({kbUp, kbUp, kbEnter});  // Quick Revive, separator skipped, then Tour of Duty
    h.term.then([&] {
        auto [y5, x5] = h.term.find("Tour 5: B-Wing");
        ASSERT_GE(y5, 0);
        EXPECT_EQ(h.term.attr(x5, y5), 0x3F);
        EXPECT_EQ(h.term.attr(x5 + 5, y5), 0x3E) << "hot digit";
        auto [y1, x1] = h.term.find("Tour 1: A New Ally");
        EXPECT_EQ(h.term.attr(x1, y1), 0x38);
        auto [y8, x8] = h.term.find("Tour 8");
        EXPECT_EQ(h.term.attr(x8, y8), 0x3F);
    });
    // One Esc for each level: the tour submenu, the Edit menu, and the menu bar, which stays
    // active after its menu has closed.
    h.term.keys({kbEsc, kbEsc, kbEsc});
    // Hot keys of disabled commands do nothing; those of Tours 5..8 arrive.
    for (char c : {'F', 'M', 'T', 'H', 'A', 'V', 'R'}) h.term.key(altLetterCode(c));
    // Digit n stands for cmEditTour1 + (n - 1): '4' gives + 3, which must not arrive, and '5'
    // gives + 4, which must.
    for (char c : {'1', '2', '3', '4', '5', '8'}) h.term.key(altDigitCode(c));
    h.term.keys({kbF2});
    h.runUntilScriptEnds();
    // Checked after the run, so a command that arrived at any point of the script counts.
    for (auto c : {cmEditProfile, cmEditMedals, cmEditTraining, cmEditHistoric, cmEditAccuracy,
                   cmEditVictories, cmQuickRevive, cmEditTour1, std::uint16_t(cmEditTour1 + 3),
                   cmSavePilot, cmSavePilotAs, cmSummary})
        EXPECT_FALSE(h.app->saw(c)) << c;
    EXPECT_TRUE(h.app->saw(cmEditTour1 + 4));
    EXPECT_TRUE(h.app->saw(cmEditTour8));
}

TEST(Shell, HighlightedItemShowsItsHint) {
    struct Case {
        std::vector<std::uint16_t> keys;
        std::string hint;
    };
    // F10 highlights a title on the bar without opening it, and the title's own hint shows. Alt
    // with a letter opens the menu on its first item, from where Up wraps: Alt+P, Up is Exit, and
    // one more Up is the Dos item. Left in an open menu opens its neighbour, so Alt+E, Left ends
    // on the first item of the Pilot menu.
    const std::vector<Case> cases = {
        {{kbF10}, "Miscellaneous Information"},
        {{kbF10, kbRight}, "Pilot File Commands"},
        {{altLetterCode('P')}, "Open a pilot file"},
        {{altLetterCode('P'), kbUp}, "Exit TALVEN..."},
        {{altLetterCode('P'), kbUp, kbUp}, "Shell to Dos"},
        {{altLetterCode('E'), kbDown, kbDown}, "Proving Ground Levels and Scores"},
        {{altLetterCode('W')}, "Arrange desktop windows into tile pattern"},
        {{altLetterCode('W'), kbUp}, "Close current window"},
        {{altLetterCode('E'), kbLeft}, "Open a pilot file"},
        {{altLetterCode('P'), kbLeft}, "Who wrote this program, and which version it is"},
    };
    for (const auto& c : cases) {
        EmptyDesktop h;
        for (auto k : c.keys) h.term.key(k);
        h.term.then([&] {
            std::string status = h.statusRow();
            // The bar and the space are part of the search, so the hint must stand directly behind
            // the bar.
            EXPECT_NE(status.find("\xB3 " + c.hint), std::string::npos)
                << c.hint << " / " << status;
            EXPECT_EQ(status.find("F2:Save"), std::string::npos) << "no key items in menus";
        });
        h.runUntilScriptEnds();
    }
}

TEST(Shell, SummaryItemShowsItsKeysAndTourFiveNoHint) {
    EmptyDesktop h;
    // F10 starts on the system menu; the three Rights pass Pilot and Edit and stop on Summary, an
    // item of the bar itself.
    h.term.keys({kbF10, kbRight, kbRight, kbRight});
    h.term.then([&] {
        std::string status = h.statusRow();
        EXPECT_NE(status.find("F7:Print"), std::string::npos) << status;
        EXPECT_NE(status.find("F8:Write to File"), std::string::npos);
        EXPECT_NE(status.find("Pilot file Summary"), std::string::npos);
    });
    h.term.key(kbF7);  // closes the menu and reaches the application
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmPrintSummary)); });
    // Alt+E, Up, Up, Enter opens the tour submenu. End goes to Tour 8, and three Ups from there
    // pass 7 and 6 to reach 5.
    h.term.keys({altLetterCode('E'), kbUp, kbUp, kbEnter, kbEnd, kbUp, kbUp, kbUp});
    h.term.then([&] {
        auto [y, x] = h.term.find("Tour 5: B-Wing");
        ASSERT_GE(y, 0);
        EXPECT_EQ(h.term.attr(x, y), 0x1F) << h.term.dump();
        // An item without a hint leaves out the bar as well, not just the text.
        EXPECT_EQ(h.statusRow().find('\xB3'), std::string::npos) << h.statusRow();
    });
    h.runUntilScriptEnds();
}

TEST(Shell, HeldModifiersChangeTheStatusLine) {
    EmptyDesktop h;
    h.term.then([&] { h.term.setShiftState(kbCtrlShift); });
    // The modifier changed in a callback, with no key event to go with it; the tick gives the
    // program a turn to notice before the row is read.
    h.tick();
    h.term.then([&] {
        std::string s = h.statusRow();
        EXPECT_NE(s.find("[CTRL] KEY"), std::string::npos) << s;
        EXPECT_EQ(s.find("Alt-X"), std::string::npos);
        // With Ctrl and Shift both down, the row names Shift.
        h.term.setShiftState(kbCtrlShift | kbLeftShift);
    });
    h.tick();
    h.term.then([&] {
        EXPECT_NE(h.statusRow().find("[SHIFT] KEY"), std::string::npos);
        h.term.setShiftState(kbAltShift);
    });
    h.tick();
    h.term.then([&] {
        std::string s = h.statusRow();
        EXPECT_NE(s.find("X:Exit"), std::string::npos) << s;
        EXPECT_NE(s.find("O:Open"), std::string::npos);
        EXPECT_NE(s.find("[ALT] KEY"), std::string::npos);
    });
    h.term.key(altLetterCode('O'), kbAltShift);
    h.term.then([&] {
        EXPECT_TRUE(h.app->saw(cmOpenPilot));
        EXPECT_TRUE(h.term.contains("Open X-Wing Pilot File"));
        // Alt is let go while the dialog is still open, so that the row after Esc is the plain one
        // with F3:Open and not the one for Alt.
        h.term.setShiftState(0);
    });
    h.term.key(kbEsc);
    h.term.then([&] { EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos); });
    h.runUntilScriptEnds();
}

TEST(Shell, ModifiersInferredFromKeysWhenTheTerminalCannotTell) {
    EmptyDesktop h;
    // From here on the only sign of Alt is the shift state that comes with a key. The program must
    // act on it for that key and then take Alt as released, or the Alt row would stay.
    h.term.setReportsHeldModifiers(false);
    // Empties the record of commands, so the cmOpenPilot checked below can only come from the key
    // and not from anything during start-up.
    h.term.then([&] { h.app->commands.clear(); });
    // Alt+O only means Open while Alt is held, as on a PC where Alt went down first.
    h.term.key(altLetterCode('O'), kbAltShift);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmOpenPilot)); });
    h.term.key(kbEsc);
    h.term.then([&] {
        EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos) << "released after the key";
    });
    h.runUntilScriptEnds();
}

TEST(Shell, AltXQuits) {
    EmptyDesktop h;
    h.term.key(altLetterCode('X'));
    // The key itself ends the program, so this calls run() and expects true; tests that leave the
    // program open call runUntilScriptEnds().
    EXPECT_TRUE(h.run());
}

TEST(Shell, MenuBarKeysAndMouse) {
    EmptyDesktop h;
    h.term.key(altLetterCode('W'));
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Size/Move")); });
    h.term.key(kbEsc);
    h.term.then([&] {
        EXPECT_FALSE(h.term.contains("Size/Move"));
        // The first Esc closes only the menu. The title stays highlighted and shows its hint until
        // the second Esc leaves the bar.
        EXPECT_NE(h.statusRow().find("windowing features"), std::string::npos)
            << "bar still active";
    });
    h.term.key(kbEsc);
    h.term.then([&] { EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos); });
    // A click on "Pilot" opens it; a click on an item chooses it.
    h.term.click(6, 0);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("Save As"));
        // Fixes where the next click must land: "Exit" covers columns 7 to 10 of row 7, and the
        // click goes to column 8.
        EXPECT_EQ(h.term.text(7, 7, 4), "Exit");
    });
    h.term.click(8, 7);
    EXPECT_TRUE(h.run());
    EXPECT_TRUE(h.app->saw(cmQuit));
}

// Alt+Space opens the system menu, from the desktop and from another open menu.
TEST(Shell, AltSpaceOpensTheSystemMenu) {
    EmptyDesktop h;
    h.term.key(kbAltSpace);
    h.term.then([&] {
        EXPECT_EQ(h.term.text(4, 2, 5), "About") << h.term.dump();
        EXPECT_NE(h.statusRow().find("Who wrote this program"), std::string::npos) << h.statusRow();
    });
    h.term.key(kbEsc);
    h.term.key(kbEsc);
    h.term.key(altLetterCode('P'));
    h.term.then([&] { ASSERT_TRUE(h.term.contains("Save As")); });
    h.term.key(kbAltSpace);
    h.term.then([&] {
        // Going to the system menu must close the Pilot menu, not open on top of it.
        EXPECT_FALSE(h.term.contains("Save As"));
        EXPECT_EQ(h.term.text(4, 2, 5), "About");
    });
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_TRUE(h.app->saw(cmAbout)); });
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
}

TEST(Shell, OddScreensAndEventsNeverCrash) {
    for (auto [w, hgt] : {std::pair{20, 5}, std::pair{1, 1}, std::pair{132, 50}}) {
        EmptyDesktop h(w, hgt);
        h.term.key(altLetterCode('E'));
        h.term.key(kbUp);
        h.term.key(kbEnter);
        h.term.resize(30, 8);
        // Far outside the 30 by 8 screen, and the release below has negative coordinates: neither
        // may be used as a cell index unchecked.
        h.term.mouse(MouseAction::Down, 500, 500);
        h.term.mouse(MouseAction::Up, -3, -3);
        h.term.mouse(MouseAction::WheelUp, 5, 0);
        h.term.resize(10, 3);
        h.term.keys({kbEsc, kbEsc, kbEsc});
        // Back to full size before the check, as the smaller screens have no room for the whole
        // status line.
        h.term.resize(80, 25);
        h.term.then([&] { EXPECT_TRUE(h.term.contains("Alt-X Exit")); });
        h.term.key(altLetterCode('X'));
        EXPECT_TRUE(h.run());
    }
}

TEST(Shell, CommandEnablingFollowsThePilot) {
    struct Case {
        // Only names the case in failure messages; the flags and the pilot's status are what the
        // test sets.
        const char* state;
        bool loaded, saved;
        std::uint8_t status;
        bool save, loadedSet, revive;
    };
    // Save needs a loaded pilot and unsaved edits, so the second row, with edits but nothing
    // loaded, keeps it disabled. The loaded set follows the loaded flag alone. Revive needs a
    // loaded pilot whose status is not 0: both 1 and 2 enable it.
    const Case cases[] = {
        {"nothing loaded", false, true, 1, false, false, false},
        {"nothing loaded, edits kept", false, false, 1, false, false, false},
        {"loaded, no edits", true, true, 0, false, true, false},
        {"loaded, no edits, captured", true, true, 2, false, true, true},
        {"loaded, edited", true, false, 0, true, true, false},
        {"loaded, edited, killed", true, false, 1, true, true, true},
    };
    const std::vector<std::uint16_t> loadedSet = {cmSavePilotAs,
                                                  cmEditTraining,
                                                  cmEditProfile,
                                                  cmEditMedals,
                                                  cmEditHistoric,
                                                  cmEditAccuracy,
                                                  cmEditVictories,
                                                  cmEditTour1,
                                                  208,
                                                  209,
                                                  210,
                                                  cmSummary};
    // Enabled with or without a pilot. The two summary commands belong here because their keys are
    // held back by the status line's context, not by disabling the commands.
    const std::vector<std::uint16_t> always = {
        211, 212, 213, cmEditTour8, cmPrintSummary, cmWriteSummary, cmAbout, cmOpenPilot};
    for (const Case& c : cases) {
        EmptyDesktop h;
        // Sets the state directly instead of loading a file. This must run after the start-up
        // dialog is gone, and the tick that follows lets the program bring its commands up to
        // date.
        h.term.then([&] {
            h.app->state.pilotLoaded = c.loaded;
            h.app->state.pilotSaved = c.saved;
            h.app->pilot.status = c.status;
        });
        h.tick();
        h.term.then([&] {
            EXPECT_EQ(h.app->commandEnabled(cmSavePilot), c.save) << c.state;
            for (auto cmd : loadedSet)
                EXPECT_EQ(h.app->commandEnabled(cmd), c.loadedSet) << c.state << " " << cmd;
            EXPECT_EQ(h.app->commandEnabled(cmQuickRevive), c.revive) << c.state;
            for (auto cmd : always)
                EXPECT_TRUE(h.app->commandEnabled(cmd)) << c.state << " " << cmd;
            // The status key follows: F2 is greyed exactly when Save is disabled.
            int f2 = col(h.term, 24, "F2:Save");
            ASSERT_GE(f2, 0);
            EXPECT_EQ(h.term.attr(f2, 24), c.save ? 0x3E : 0x38) << c.state;
        });
        h.runUntilScriptEnds();
    }
}

TEST(Shell, F7AndF8OnlyWhereTheSummaryContextIsCurrent) {
    EmptyDesktop h;
    h.term.keys({kbF7, kbF8});
    h.term.then([&] { h.term.setShiftState(kbCtrlShift); });
    h.tick();
    // Tried again with Ctrl held, because the status line then shows another set of items, which
    // must not offer these keys either.
    h.term.keys({kbF7, kbF8});
    h.term.then([&] { h.term.setShiftState(0); });
    // Inside a menu other than on the Summary item neither key is an item either.
    h.term.keys({altLetterCode('W'), kbF7, kbF8, kbEsc, kbEsc});
    h.runUntilScriptEnds();
    // Both commands are enabled even with no pilot, so a key that got through would be recorded
    // here.
    EXPECT_FALSE(h.app->saw(cmPrintSummary));
    EXPECT_FALSE(h.app->saw(cmWriteSummary));
}

TEST(Shell, F10OnTheHighlightedSummaryItemClosesTheMenu) {
    EmptyDesktop h;
    h.term.keys({kbF10, kbRight, kbRight, kbRight});
    h.term.then([&] { ASSERT_NE(h.statusRow().find("F10:Menu"), std::string::npos); });
    h.term.key(kbF10);
    h.term.then([&] {
        // The application being its own top modal view means that no menu or dialog is running a
        // loop above it.
        EXPECT_EQ(h.app->topModal(), h.app.get()) << "no menu left open";
        EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos) << h.statusRow();
    });
    h.runUntilScriptEnds();
}

TEST(Shell, OutOfMemoryReportIsAnErrorBox) {
    EmptyDesktop h;
    h.term.then([&] { h.app->outOfMemory(); });  // runs the box's own loop
    // outOfMemory() has not returned yet: this tick, the checks and the Enter are played by the
    // box's loop, inside the callback above. Without the Enter that callback would not finish.
    h.tick();
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains(" Error ")) << h.term.dump();
        // The box wraps the text onto a second row.
        auto [y, x] = h.term.find("Not enough memory to complete operation. Try closing some");
        ASSERT_GE(y, 0) << h.term.dump();
        // The second row starts in the same column as the first.
        EXPECT_EQ(h.term.text(x, y + 1, 8), "windows.");
        EXPECT_TRUE(h.term.contains("OK"));
    });
    h.term.key(kbEnter);
    h.tick();
    h.term.then([&] { EXPECT_FALSE(h.term.contains("Not enough memory")); });
    h.runUntilScriptEnds();
}

TEST(Shell, DosItemRunsTheUsersShellAndComesBack) {
    test_support::ScratchDir dir;
    const std::string marker = dir / "ran";
    const std::string shell = dir / "shell";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before it is made executable and run. Its marker file proves that the program ran this
    // shell.
    std::ofstream(shell) << "#!/bin/sh\ntouch '" << marker << "'\n";
    ::chmod(shell.c_str(), 0700);
    const char* old = std::getenv("SHELL");
    // Copied before setenv, which may leave the pointer from getenv stale. Afterwards old serves
    // only to tell an unset SHELL from an empty one, so that the end of the test restores the
    // right one of the two.
    const std::string saved = old ? old : "";
    ::setenv("SHELL", shell.c_str(), 1);
    EmptyDesktop h;
    h.term.keys({altLetterCode('P'), 'd'});
    h.term.then([&] {
        EXPECT_TRUE(std::filesystem::exists(marker));
        // The terminal must be handed over exactly once for the shell's run.
        EXPECT_EQ(h.term.suspendCount(), 1);
        EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos) << "screen back";
    });
    h.runUntilScriptEnds();
    if (old)
        ::setenv("SHELL", saved.c_str(), 1);
    else
        ::unsetenv("SHELL");
}

TEST(Shell, HeldKeysChangeNothingWhileAMenuOrADialogIsOpen) {
    struct Case {
        std::uint16_t open;
        std::uint8_t held;
        const char* hint;
    };
    const Case cases[] = {
        {altLetterCode('P'), kbAltShift, "Open a pilot file"},
        {altLetterCode('W'), kbCtrlShift, "Arrange desktop windows into tile pattern"},
        {0, kbLeftShift, "Who wrote this program"},  // the About box
    };
    for (const Case& c : cases) {
        EmptyDesktop h;
        // 0 means that no key is sent: the About box is opened by posting its command.
        if (c.open)
            h.term.key(c.open);
        else
            h.term.then([&] { h.app->putEvent(TEvent::command(cmAbout)); });
        h.term.then([&] { h.term.setShiftState(c.held); });
        h.tick();
        h.term.then([&] {
            std::string s = h.statusRow();
            EXPECT_NE(s.find(std::string("\xB3 ") + c.hint), std::string::npos) << s;
            // "KEY" is common to the rows for Ctrl, Shift and Alt, so this one search rules out
            // all three.
            EXPECT_EQ(s.find("KEY"), std::string::npos) << s;
            EXPECT_EQ(s.find("X:Exit"), std::string::npos) << s;
        });
        h.runUntilScriptEnds();
    }
}

TEST(Shell, EditorDialogsKeepTheirItemsHintOnTheStatusLine) {
    struct Case {
        std::uint16_t key;
        const char* title;
        const char* hint;  // empty: none
        bool desktopItems;
    };
    const Case cases[] = {
        {altLetterCode('F'), "General Pilot Profile", "Rank, Skill, & TOD Points", false},
        {altLetterCode('M'), "Medals", "Award or Revoke Medals", false},
        {altDigitCode('1'), "Tour", "Tour of Duty I Status and Mission Scores", false},
        // The historic missions dialog has no context of its own: that of the empty desktop.
        {altLetterCode('H'), "Historic", "", true},
    };
    for (const Case& c : cases) {
        // Needs a loaded pilot, since without one these editors are disabled and their hot keys do
        // nothing.
        WithPilot h;
        h.term.key(c.key);
        h.term.then([&] {
            ASSERT_TRUE(h.term.contains(c.title)) << h.term.dump();
            std::string s = h.statusRow();
            if (*c.hint)
                EXPECT_NE(s.find(std::string("\xB3 ") + c.hint), std::string::npos) << s;
            else
                EXPECT_EQ(s.find('\xB3'), std::string::npos) << s;
            // Compares presence with the flag, so F3:Open must be missing in the first three cases
            // and must be there for the historic missions.
            EXPECT_EQ(s.find("F3:Open") != std::string::npos, c.desktopItems) << s;
        });
        h.runUntilScriptEnds();
    }
}
