// The menu tree, the status line definitions, the hints and the palettes of the
// application, checked against the system's published tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pilot_palette.h"
#include "app/pilot_status_line.h"
#include "commands/ids.h"
#include "framework/menu.h"
#include "framework/status_line.h"
#include "platform/keys.h"
#include "support/app/app_harness.h"

using namespace framework;
using namespace app;

using namespace platform;

namespace {

// One menu item with its place in the tree reduced to a depth. The same type holds the expected
// table and what flatten() reads from the running menu, so the two lists can be compared index by
// index.
struct MenuRow {
    int depth;  // 0 = on the bar
    std::string text;
    std::string keyText;
    std::uint16_t key;
    std::uint16_t command;  // 0 for a submenu or a separator
    // Also the key to the hint: flatten() passes it to PilotHint and stores the answer beside it.
    std::uint16_t helpCtx;
    std::string hint;
    // Defaults to false so that the table's plain rows can leave it out; sub() sets it.
    bool submenu = false;
};

// Key text, key and command stay empty or 0, as a submenu row in the table has none of them.
MenuRow sub(int depth, std::string text, std::uint16_t ctx, std::string hint) {
    return {depth, std::move(text), "", 0, 0, ctx, std::move(hint), true};
}
// The empty text is what marks a separator: the comparison loop stops at it and skips the
// remaining fields.
MenuRow sep(int depth) {
    return {depth, "", "", 0, 0, 0, ""};
}

// Walks the tree depth first, putting an item before its children, and appends to out without
// clearing it. "Tour of Duty" at depth 1 is thus followed by its own items at depth 2, and then
// "Quick Revive" comes at depth 1 again.
void flatten(const TMenu& menu, int depth, std::vector<MenuRow>& out) {
    for (const auto& item : menu.items) {
        out.push_back({depth, item.name, item.keyText, item.keyCode, item.command, item.helpCtx,
                       std::string(PilotHint(item.helpCtx)), item.subMenu != nullptr});
        if (item.subMenu) flatten(*item.subMenu, depth + 1, out);
    }
}

// Built once, on the first call. The rows must stand in the order flatten() produces, since the
// test pairs them by position and not by name.
const std::vector<MenuRow>& expectedMenu() {
    static const std::vector<MenuRow> rows = {
        sub(0, "~\xF0~", 5000, "Miscellaneous Information"),
        {1, "~A~bout...", "", 0, 100, 1000, "Who wrote this program, and which version it is"},
        sub(0, "~P~ilot", 5001, "Pilot File Commands"),
        {1, "~O~pen", "F3", 0x3D00, 110, 1100, "Open a pilot file"},
        {1, "~S~ave", "F2", 0x3C00, 111, 1110, "Save pilot file"},
        {1, "Save ~A~s", "", 0, 112, 1120, "Save pilot file to another name (clone)"},
        sep(1),
        {1, "~D~OS", "", 0, 36, 4001, "Shell to Dos"},
        {1, "E~x~it", "Alt-X", 0x2D00, 1, 4000, "Exit TALVEN..."},
        sub(0, "~E~dit", 5002, "Edit pilot file statistics"),
        {1, "Pro~f~ile", "Alt-F", 0x2100, 202, 2020, "Rank, Skill, & TOD Points"},
        {1, "~M~edals", "Alt-M", 0x3200, 203, 2030, "Award or Revoke Medals"},
        sep(1),
        {1, "~T~raining", "Alt-T", 0x1400, 201, 2010, "Proving Ground Levels and Scores"},
        {1, "~H~istoric", "Alt-H", 0x2300, 204, 2040,
         "Historic Combat Mission Completes and Scores"},
        sep(1),
        sub(1, "Tour of ~D~uty", 4002, "Tour of Duty Information"),
        {2, "~A~ccuracy", "Alt-A", 0x1E00, 205, 2050, "Tour of Duty Weapon Usage and Accuracy"},
        {2, "~V~ictories", "Alt-V", 0x2F00, 206, 2060, "Tour of Duty Kills and Captures"},
        sep(2),
        {2, "Tour ~1~: A New Ally", "Alt-1", 0x7800, 207, 2070,
         "Tour of Duty I Status and Mission Scores"},
        {2, "Tour ~2~: The Great Search", "Alt-2", 0x7900, 208, 2080,
         "Tour of Duty II Status and Mission Scores"},
        {2, "Tour ~3~: The Gathering Storm", "Alt-3", 0x7A00, 209, 2090,
         "Tour of Duty III Status and Mission Scores"},
        {2, "Tour ~4~: Imperial Pursuit", "Alt-4", 0x7B00, 210, 2100,
         "Tour of Duty IV Status and Mission Scores"},
        {2, "Tour ~5~: B-Wing", "Alt-5", 0x7C00, 211, 2110, ""},
        {2, "Tour ~6~", "Alt-6", 0x7D00, 212, 2120, ""},
        {2, "Tour ~7~", "Alt-7", 0x7E00, 213, 2130, ""},
        {2, "Tour ~8~", "Alt-8", 0x7F00, 214, 2140, ""},
        sep(1),
        {1, "Quick ~R~evive", "Alt-R", 0x1300, 215, 2150, "Revive pilot and restore TOD status"},
        {0, "~S~ummary", "", 0, 216, 2160, "Pilot file Summary"},
        sub(0, "~W~indows", 5003, "This menu contains windowing features"),
        {1, "~T~ile", "", 0, 25, 0xFF20, "Arrange desktop windows into tile pattern"},
        {1, "C~a~scade", "", 0, 26, 0xFF21, "Arrange desktop windows into cascade pattern"},
        sep(1),
        {1, "~S~ize/Move", "Ctrl+F5", 0x6200, 6, 0xFF23,
         "Change current window size and/or position"},
        {1, "~Z~oom", "F5", 0x3F00, 5, 0xFF24, "Toggle current window to full/normal size"},
        {1, "~N~ext", "F6", 0x4000, 7, 0xFF25, "Go to next window"},
        {1, "~P~revious", "Shift+F6", 0x5900, 8, 0xFF26, "Go to previous window"},
        {1, "~C~lose", "Alt+F3", 0x6A00, 4, 0xFF27, "Close current window"},
    };
    return rows;
}

}  // namespace

TEST(MenuStatus, MenuTreeItemByItem) {
    AppHarness h;
    std::vector<MenuRow> got;
    // The tree is read from the menu bar as the application built it, with no key scripted, so
    // closed submenus are covered too.
    flatten(h.app->menuBar->menu(), 0, got);
    const auto& want = expectedMenu();
    // Must stop the test on a difference, because the loop below indexes got with the positions of
    // want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const MenuRow &g = got[i], &w = want[i];
        SCOPED_TRACE("row " + std::to_string(i) + " " + w.text);
        EXPECT_EQ(g.depth, w.depth);
        EXPECT_EQ(g.text, w.text);
        EXPECT_EQ(g.submenu, w.submenu);
        if (w.text.empty()) continue;  // a separator carries nothing else
        EXPECT_EQ(g.keyText, w.keyText);
        EXPECT_EQ(g.key, w.key);
        // A submenu's command is left uncompared, so the 0 that sub() writes makes no claim about
        // the real item.
        if (!w.submenu) {
            EXPECT_EQ(g.command, w.command);
        }
        EXPECT_EQ(g.helpCtx, w.helpCtx);
        EXPECT_EQ(g.hint, w.hint);
    }
    // The hot keys of the table, and no others, run commands from the bar.
    for (const auto& w : want) {
        // A key of 0 in the table means the item has no hot key, so there is nothing to look up.
        if (!w.key) continue;
        // The search starts from the bar's own menu. Alt-A sits two levels down under "Tour of
        // Duty", so it is found just when the search goes into submenus; F3 (0x3D00) must lead to
        // the item with command 110.
        const TMenuItem* item = findHotKey(h.app->menuBar->menu(), w.key);
        ASSERT_NE(item, nullptr) << w.text;
        EXPECT_EQ(item->command, w.command) << w.text;
    }
}

TEST(MenuStatus, StatusDefinitionsInOrderAndContextHints) {
    // A part that merely shows text has key 0 and command 0, such as "~Enter~:Done,".
    struct Item {
        std::string text;
        std::uint16_t key, command;
    };
    // The two bounds are compared separately, though each definition in this table has min equal
    // to max.
    struct Def {
        std::uint16_t min, max;
        std::vector<Item> items;
    };
    // The order counts as well as the content: the definition for 1 has to come first and the one
    // for 0 third.
    const std::vector<Def> want = {
        {1,
         1,
         {{"~\x18\x19\x1A\x1B~:Move,", 0, 0},
          {"~Shift-\x18\x19\x1A\x1B~:Resize,", 0, 0},
          {"~Enter~:Done,", 0, 0},
          {"~Esc~:Cancel", 0, 0}}},
        {65530, 65530, {{"~X~:Exit", 0x2D00, 1}, {"~O~:Open", 0x1800, 110}}},
        {0,
         0,
         {{"~Alt-X~ Exit", 0x2D00, 1},
          {"~F2~:Save", 0x3C00, 111},
          {"~F3~:Open", 0x3D00, 110},
          {"~F10~:Menu", 0x4400, 3}}},
        {2160,
         2160,
         {{"~Alt-X~ Exit", 0x2D00, 1},
          {"~F7~:Print", 0x4100, 217},
          {"~F8~:Write to File", 0x4200, 218},
          {"~F10~:Menu", 0x4400, 3}}},
    };
    AppHarness h;
    const auto& got = h.app->statusLine->defs();
    // Sizes are asserted here and again for each item list, since the expected indexes are used on
    // the application's vectors.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t d = 0; d < want.size(); ++d) {
        EXPECT_EQ(got[d].min, want[d].min) << d;
        EXPECT_EQ(got[d].max, want[d].max) << d;
        ASSERT_EQ(got[d].items.size(), want[d].items.size()) << d;
        for (std::size_t i = 0; i < want[d].items.size(); ++i) {
            EXPECT_EQ(got[d].items[i].text, want[d].items[i].text) << d << "/" << i;
            EXPECT_EQ(got[d].items[i].keyCode, want[d].items[i].key) << d << "/" << i;
            EXPECT_EQ(got[d].items[i].command, want[d].items[i].command) << d << "/" << i;
        }
    }
    // Contexts that belong to no menu item, and some that have no hint at all.
    const std::vector<std::pair<std::uint16_t, std::string>> hints = {
        {0, ""},
        {1, "RESIZE/MOVE"},
        {2180, "Output Summary to disk file"},
        {65532, "[SHIFT] KEY"},
        {65531, "[CTRL] KEY"},
        {65530, "[ALT] KEY"},
        {2, ""},
        {2170, ""},
        {65533, ""},
        {0xFF22, ""},
    };
    // Each hint is asked for twice, through the status line and from PilotHint directly, so a
    // status line wired to another source of hints would show up. A context without a hint has to
    // give an empty string.
    for (const auto& [ctx, hint] : hints) {
        EXPECT_EQ(h.app->statusLine->hint(ctx), hint) << ctx;
        EXPECT_EQ(PilotHint(ctx), hint) << ctx;
    }
}

// The colour palette is the framework's with its first seven entries replaced. Messages count
// entries from one: index 6 is entry 7 and must be 0x1E, while index 7 is entry 8 and must equal
// the framework's.
TEST(MenuStatus, ColourPaletteReplacesOnlyTheFirstSeven) {
    const TAppPalette& color = PilotPalette(ScreenMode::Color);
    const TAppPalette& framework = defaultAppPalette(ScreenMode::Color);
    const std::uint8_t head[7] = {0x4D, 0x3F, 0x38, 0x3E, 0x1F, 0x17, 0x1E};
    for (std::size_t i = 0; i < color.size(); ++i)
        EXPECT_EQ(color[i], i < 7 ? head[i] : framework[i]) << "entry " << i + 1;
    // In these two modes nothing is replaced, so the whole palettes must be equal.
    for (ScreenMode m : {ScreenMode::BlackWhite, ScreenMode::Mono})
        EXPECT_EQ(PilotPalette(m), defaultAppPalette(m));
    // The application hands the palette of its screen mode to its views.
    for (ScreenMode m : {ScreenMode::Color, ScreenMode::BlackWhite, ScreenMode::Mono}) {
        // A new application for each mode, as the mode is given to the harness when it is
        // constructed.
        AppHarness h(std::nullopt, 80, 25, m);
        TPalette p = h.app->getPalette();
        // The three-iterator std::equal below takes its length from p alone, so a longer p would
        // read beyond the end of the other palette. Fixing the size first prevents that.
        ASSERT_EQ(p.size(), 127u);
        EXPECT_TRUE(std::equal(p.begin(), p.end(), PilotPalette(m).begin()));
    }
}
