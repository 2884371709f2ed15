#include "platform/terminal_title.h"

#include <gtest/gtest.h>

#include "platform/terminfo_entry.h"

namespace platform {
namespace {

// Which terminals get a title: those known to give the user's own back at
// the end, by name; a title elsewhere (rxvt-unicode, st, GNU screen) would
// stay behind after the program.
TEST(TerminalTitle, SetOnlyWhereTheTerminalGivesTheOldOneBack) {
    struct Case {
        const char* term;
        bool console, tmux;
        const char* start;  // nullptr: no title at all
    };
    const Case cases[] = {
        {"xterm", false, false, "\x1b]2;"},
        {"xterm-256color", false, false, "\x1b]2;"},
        {"tmux-256color", false, false, "\x1b]0;"},  // its entry's title line
        {"screen", false, true, "\x1b]2;"},          // tmux calling itself screen
        {"screen", false, false, nullptr},           // GNU screen keeps no title stack
        {"rxvt-unicode", false, false, nullptr},
        {"linux", false, false, nullptr},
        {"vt220", false, false, nullptr},
        {"dumb", false, false, nullptr},
        {"xterm", true, false, nullptr},  // TERM says xterm, but this is the console
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term + std::string(c.console ? " on the console" : "") +
                     (c.tmux ? " in tmux" : ""));
        std::string error;
        auto entry = TerminfoEntry::load(c.term, -1, error);
        ASSERT_TRUE(entry) << error;
        const TitleCodes codes = titleCodes(*entry, c.console, c.tmux);
        ASSERT_EQ(codes.usable(), c.start != nullptr);
        if (!c.start) {
            EXPECT_TRUE(codes.save.empty() && codes.restore.empty());
            continue;
        }
        EXPECT_EQ(codes.start, c.start);
        EXPECT_EQ(codes.end, "\x07");
        EXPECT_EQ(codes.save, "\x1b[22;0t");
        EXPECT_EQ(codes.restore, "\x1b[23;0t");
    }
    // Names without an entry here, and a status line at a column, which is no title.
    for (const char* term : {"xterm-kitty", "vte-256color", "foot", "wezterm", "alacritty"})
        EXPECT_TRUE(titleCodes(term, "", "", false, false).usable()) << term;
    for (const char* term : {"st-256color", "rxvt-unicode-256color", "konsole", "putty"})
        EXPECT_FALSE(titleCodes(term, "\x1b]2;", "\x07", false, false).usable()) << term;
    EXPECT_FALSE(titleCodes("vt320", "\x1b[25;%i%p1%dH", "\x1b[H", false, false).usable());
    EXPECT_FALSE(titleCodes("linux-16color", "", "", false, false).usable());
}

TEST(TerminalTitle, TextCarriesNoControlsAndOnlyWhatTheTerminalShows) {
    struct Case {
        const char* in;
        bool utf8;
        const char* out;
    };
    const Case cases[] = {
        {"ROOKIE.PLT - TALVEN", true, "ROOKIE.PLT - TALVEN"},
        {"\xC3\xA9l\xC3\xA8ve.PLT", true, "\xC3\xA9l\xC3\xA8ve.PLT"},  // élève
        {"\xC3\xA9l\xC3\xA8ve.PLT", false, "?l?ve.PLT"},
        {"a\x1b]2;b\x07"
         "c",
         true, "a]2;bc"},  // Esc and BEL would end the title
        {"a\xC2\x9C"
         "b\x7F"
         "c",
         true, "abc"},                 // C1 string terminator, DEL
        {"x\xFFy\xC3", true, "x?y?"},  // not UTF-8; cut short
    };
    for (const Case& c : cases) EXPECT_EQ(titleText(c.in, c.utf8), c.out) << c.in;
}

}  // namespace
}  // namespace platform
