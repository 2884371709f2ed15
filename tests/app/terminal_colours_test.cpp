// The application's colours as real terminals show them, with each terminal's
// capabilities read from its terminfo entry.
#include <gtest/gtest.h>

#include <sstream>

#include "app/pilot_palette.h"
#include "platform/terminfo_entry.h"
#include "platform/terminfo_terminal.h"

using namespace platform;

namespace {

using Pen = ScreenWriter::Pen;

std::string describe(std::uint8_t attr, const Pen& p) {
    std::ostringstream s;
    s << "attr " << std::hex << int(attr) << std::dec << ": fg " << p.fg << " bg " << p.bg
      << " bold " << p.bold << " reverse " << p.reverse;
    return s.str();
}

// Every attribute of the palette, and the shadow's, must read: a colour never
// lands on itself unless the attribute asks for that, and the pair is the
// attribute's own wherever the terminal can show it.
void expectReadable(const TerminalCodes& codes, ScreenMode mode, const ScreenWriter& writer) {
    std::vector<std::uint8_t> attrs(app::PilotPalette(mode).begin(), app::PilotPalette(mode).end());
    attrs.push_back(0x08);
    for (std::uint8_t attr : attrs) {
        const Pen p = writer.penFor(attr);
        const int fg = attr & 0x0F, bg = attr >> 4;
        if (mode != ScreenMode::Color) {
            EXPECT_TRUE(p.fg < 0 && p.bg < 0) << describe(attr, p);
            continue;
        }
        ASSERT_TRUE(p.fg >= 0 && p.bg >= 0) << describe(attr, p);
        const int shownFg = p.bold && codes.boldIsBright && p.fg < 8 ? p.fg + 8 : p.fg;
        if (fg != bg) {
            EXPECT_NE(shownFg, p.bg) << describe(attr, p);
        }
        if (codes.colors >= 16) {
            EXPECT_EQ(p, (Pen{pcToAnsiColor(fg), pcToAnsiColor(bg)})) << describe(attr, p);
        } else if (pcToAnsiColor(fg & 7) != pcToAnsiColor(bg & 7)) {
            EXPECT_EQ(p, (Pen{pcToAnsiColor(fg & 7), pcToAnsiColor(bg & 7), (fg & 8) != 0}))
                << describe(attr, p);
        }
    }
}

}  // namespace

TEST(TerminalColours, EveryPaletteEntryReadsOnCommonTerminals) {
    struct Case {
        const char* term;
        ScreenMode mode;
        bool boldIsBright;
        // White on light grey (dialog frames), dark grey on black (shadows),
        // white on cyan (menus).
        Pen frame, shadow, menu;
    };
    const Case cases[] = {
        // Eight colours where bold may not brighten: black and light grey take over.
        {"xterm", ScreenMode::Color, false, {0, 7}, {7, 0}, {7, 6, true}},
        // The console shows bold as the bright colour.
        {"linux", ScreenMode::Color, true, {7, 7, true}, {0, 0, true}, {7, 6, true}},
        {"xterm-256color", ScreenMode::Color, false, {15, 7}, {8, 0}, {15, 6}},
        // No colour at all: the monochrome reading.
        {"vt220", ScreenMode::Mono, false, {-1, -1, true, true}, {}, {-1, -1, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        std::string error;
        auto entry = TerminfoEntry::load(c.term, -1, error);
        ASSERT_TRUE(entry) << error;
        const TerminalCodes codes = entry->codes();
        const ScreenMode mode = chooseScreenMode(codes.colors, nullptr);
        ASSERT_EQ(mode, c.mode);
        EXPECT_EQ(codes.boldIsBright, c.boldIsBright);
        const ScreenWriter writer(codes, mode, Charset::Utf8);
        expectReadable(codes, mode, writer);
        const std::uint8_t menuAttr = mode == ScreenMode::Color ? 0x3F : 0x7F;
        EXPECT_EQ(writer.penFor(0x7F), c.frame) << describe(0x7F, writer.penFor(0x7F));
        EXPECT_EQ(writer.penFor(0x08), c.shadow) << describe(0x08, writer.penFor(0x08));
        EXPECT_EQ(writer.penFor(menuAttr), c.menu) << describe(menuAttr, writer.penFor(menuAttr));
    }
}
