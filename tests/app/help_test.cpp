// F1 shows the keys of where the user is, made from the program's own
// tables, and Esc takes the help away again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "support/app/app_harness.h"

using namespace platform;

namespace {

// The help's line that starts with the key, without the frame.
std::string helpLine(const MemoryTerminal& t, const std::string& key) {
    for (int y = 0; y < t.height(); ++y) {
        const std::string row = t.row(y);
        // The position found is that of the space before the key, so a real key column has the
        // frame character 0xBA just before it. A key named in the middle of a line fails that test
        // and the search goes on with the next row. The test for 0 keeps row[at - 1] inside the
        // string.
        const auto at = row.find(" " + key + " ");
        if (at == std::string::npos || at == 0 || row[at - 1] != '\xBA') continue;
        return row.substr(at + 1, row.find('\xBA', at + 1) - at - 1);
    }
    // Without a matching row the result is empty, so says() is false for any text that is not
    // empty itself.
    return {};
}

bool says(const MemoryTerminal& t, const std::string& key, const std::string& what) {
    return helpLine(t, key).find(what) != std::string::npos;
}

}  // namespace

TEST(Help, OnTheDesktopTheStatusKeysAndTheMenuTree) {
    WithPilot h;
    // These live outside the steps because the steps run later, when the script is played at the
    // end of the test: the first one fills them and the later ones compare with them.
    std::string before, status;
    h.term.then([&] {
        before = h.term.dump();
        status = h.statusRow();
    });
    h.term.key(kbF1);
    h.term.then([&] {
        // The spaces around the word match the title of the box, not a mention of help inside a
        // sentence.
        EXPECT_TRUE(h.term.contains(" Help ")) << h.term.dump();
        EXPECT_TRUE(says(h.term, "F3", "Open")) << h.term.dump();
        EXPECT_TRUE(says(h.term, "Alt+Space", "system menu"));
        EXPECT_TRUE(says(h.term, "Alt+P", "Pilot"));
        EXPECT_EQ(h.statusRow(), status) << "the status line stays";
    });
    h.term.key(kbCtrlPgDn);  // the menu tree runs past the box: it scrolls
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("Zoom, F5 (not now)")) << "no window to zoom\n"
                                                           << h.term.dump();
        EXPECT_TRUE(h.term.contains("F1 this help; Esc closes it."));
    });
    h.term.key(kbEsc);
    h.term.then([&] { EXPECT_EQ(h.term.dump(), before) << "Esc leaves the screen as it was"; });
    h.runUntilScriptEnds();
}

TEST(Help, InADialogItsFieldsWithLabelsRangesAndHotKeys) {
    WithPilot h;
    h.term.key(altLetterCode('F'));  // the profile dialog
    h.term.key(kbF1);
    h.term.then([&] {
        // The hot key, the label and the range come from the field itself: the same 0 to
        // 2147483647 that a wrong value is refused with. A field with a fixed choice lists its
        // texts instead.
        EXPECT_TRUE(says(h.term, "Alt+T", "Tour of Duty Points: 0 to 2147483647")) << h.term.dump();
        EXPECT_TRUE(says(h.term, "Alt+S", "Status: Active, Captured, Killed"));
        EXPECT_TRUE(says(h.term, "Alt+O, Enter", "Ok"));
        EXPECT_TRUE(says(h.term, "Esc", "close without changes"));
        EXPECT_FALSE(h.term.contains("Menus")) << "the menus are out of reach here";
    });
    h.term.key(kbF1);  // no help over the help
    // One Esc has to be enough. If the second F1 had opened another help, its title would still be
    // on the screen in the next step.
    h.term.key(kbEsc);
    h.term.then([&] {
        EXPECT_FALSE(h.term.contains(" Help "));
        EXPECT_TRUE(h.term.contains("General Pilot Profile")) << "the dialog is still open";
    });
    h.term.key(kbEsc);
    h.term.then([&] { EXPECT_FALSE(h.term.contains("General Pilot Profile")); });
    h.runUntilScriptEnds();
}

TEST(Help, OverTheSummaryItsOutputAndScrollKeys) {
    WithPilot h;
    h.term.key(altLetterCode('S'));
    h.term.key(kbF1);
    h.term.then([&] {
        EXPECT_TRUE(says(h.term, "F7", "Print")) << h.term.dump();
        EXPECT_TRUE(says(h.term, "F8", "Write to File"));
        EXPECT_TRUE(says(h.term, "PgDn", "a page down"));
        EXPECT_TRUE(says(h.term, "Ctrl+Left", "a page left"));
        // The status line goes on showing the summary's keys while the help lies over it.
        EXPECT_NE(h.statusRow().find("F7:Print"), std::string::npos) << h.statusRow();
    });
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
}

// A menu box lies above the desktop; the help must not open under it.
TEST(Help, OverAnOpenMenuTheHelpLiesOnTop) {
    struct Case {
        char menu;
        const char* item;  // the item as the open menu box shows it
    };
    // The items are spelled with the gap the menu box puts before the key, so the help's own lines
    // about the same commands do not match and cannot be taken for the menu showing through.
    for (const Case c : {Case{'P', "Open      F3"}, Case{'W', "Size/Move   Ctrl+F5"}}) {
        SCOPED_TRACE(c.menu);
        WithPilot h;
        std::string before;
        std::vector<std::uint8_t> statusColours;
        // Colours are collected because a shadow can darken a cell and leave its character as it
        // was; comparing the text of the row would miss it.
        const auto statusAttrs = [&h] {
            std::vector<std::uint8_t> attrs;
            attrs.reserve(static_cast<std::size_t>(h.term.width()));
            for (int x = 0; x < h.term.width(); ++x)
                attrs.push_back(h.term.attr(x, h.term.height() - 1));
            return attrs;
        };
        h.term.key(altLetterCode(c.menu));
        h.term.then([&] {
            // The screen is kept with the menu already open, so the comparison after Esc shows
            // that Esc closed the help alone and not the menu as well.
            before = h.term.dump();
            statusColours = statusAttrs();
            EXPECT_TRUE(h.term.contains(c.item)) << before;
        });
        h.term.key(kbF1);
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains(" Help ")) << h.term.dump();
            EXPECT_FALSE(h.term.contains(c.item)) << "the menu box shows through\n"
                                                  << h.term.dump();
            EXPECT_EQ(statusAttrs(), statusColours) << "no shadow falls on the status line";
        });
        h.term.key(kbEsc);
        h.term.then([&] { EXPECT_EQ(h.term.dump(), before) << "the menu is still open"; });
        h.runUntilScriptEnds();
    }
}

TEST(Help, ALineTooWideForTheBoxGoesOnUnderItsText) {
    WithPilot h;
    h.term.key(altLetterCode('H'));  // the historic missions, with long item lists
    h.term.key(kbF1);
    h.term.then([&] {
        // helpLine gives a single screen row, so a wrapped entry shows its start here and must
        // lack its end, which names Farlander.
        const std::string first = helpLine(h.term, "Alt+X");
        EXPECT_NE(first.find("X-wing: Dev's Sidestep"), std::string::npos) << h.term.dump();
        EXPECT_EQ(first.find("Farlander"), std::string::npos) << "the line is not wrapped";
        std::string rest;  // the row that ends the X-wing's list, from the frame on
        for (int y = 0; y < h.term.height(); ++y) {
            const std::string row = h.term.row(y);
            if (row.find("Farlander's 1st") != std::string::npos)
                rest = row.substr(row.find('\xBA'));
        }
        // A continued line starts with the frame and 15 blanks, the width of the key column, so
        // its text lines up under the text above.
        const std::string margin = "\xBA" + std::string(15, ' ');
        // The character after the margin must not be a blank, or the text would be indented too
        // far. If no row matched, rest is empty, starts_with fails and the index is not evaluated.
        EXPECT_TRUE(rest.starts_with(margin) && rest[margin.size()] != ' ')
            << "the end of the line goes on past the key column\n"
            << h.term.dump();
    });
    // The first Esc closes the help, the second the dialog under it.
    h.term.key(kbEsc);
    h.term.key(kbEsc);
    h.runUntilScriptEnds();
}
