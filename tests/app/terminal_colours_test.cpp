// The application's colours as real terminals show them, with each terminal's
// capabilities read from its terminfo entry.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/pilot_palette.h"
#include "platform/pc_colours.h"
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
            // Dark grey where bold does not brighten: dim, not bold black.
            const bool greyed = fg == 8 && !codes.boldIsBright;
            EXPECT_EQ(p,
                      (Pen{pcToAnsiColor(fg & 7), pcToAnsiColor(bg & 7), (fg & 8) != 0 && !greyed,
                           false, false, greyed && !codes.dim.empty()}))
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

namespace {

double luminance(std::uint32_t rgb) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = double((rgb >> (16 - 8 * i)) & 0xFF) / 255;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a pen's colour number shows.
std::uint32_t shown(int colour) {
    if (colour & ScreenWriter::kDirectColour) return std::uint32_t(colour) & 0xFFFFFF;
    return indexedColour(colour);
}

}  // namespace

TEST(TerminalColours, WhereTheTerminalAllowsThePcsOwnColoursReadAsOnThePc) {
    struct Case {
        const char* term;
        const char* colorterm;
        ColourPalette palette;
    };
    const Case cases[] = {
        {"xterm-256color", nullptr, ColourPalette::Indexed},
        {"tmux-256color", nullptr, ColourPalette::Indexed},
        {"rxvt-unicode", "truecolor", ColourPalette::Direct},  // 88 colours of its own
        {"xterm-256color", "truecolor", ColourPalette::Direct},
        {"xterm", "24bit", ColourPalette::Direct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " COLORTERM=" + (c.colorterm ? c.colorterm : ""));
        std::string error;
        auto entry = TerminfoEntry::load(c.term, -1, error);
        ASSERT_TRUE(entry) << error;
        TerminalCodes codes = entry->codes();
        codes.palette = chooseColourPalette(codes.colors, entry->flag("RGB"), c.colorterm, nullptr);
        ASSERT_EQ(codes.palette, c.palette);
        const ScreenWriter writer(codes, ScreenMode::Color, Charset::Utf8);
        std::vector<std::uint8_t> attrs(app::PilotPalette(ScreenMode::Color).begin(),
                                        app::PilotPalette(ScreenMode::Color).end());
        attrs.push_back(0x08);
        for (std::uint8_t attr : attrs) {
            const Pen p = writer.penFor(attr);
            ASSERT_TRUE(p.fg >= 16 && p.bg >= 16) << describe(attr, p);
            // Exact colours read as on the PC; the nearest fixed entries lie a
            // few steps off each way, and no choice of them keeps both black
            // and white on cyan as far apart as the PC had them.
            const double pc = contrast(kPcColours[attr & 0x0F], kPcColours[attr >> 4]);
            const double atLeast = c.palette == ColourPalette::Direct ? pc * 0.9999 : pc * 0.9;
            EXPECT_GE(contrast(shown(p.fg), shown(p.bg)), atLeast) << describe(attr, p);
        }
        // White on light grey, the active frame: no longer white on near-white.
        EXPECT_GE(contrast(shown(writer.penFor(0x7F).fg), shown(writer.penFor(0x7F).bg)), 2.0);
    }
}

TEST(TerminalColours, PaletteFollowsTheTerminalAndTheUsersChoice) {
    const struct {
        int colors;
        bool rgb;
        const char *colorterm, *choice;
        ColourPalette palette;
    } cases[] = {
        {8, false, nullptr, nullptr, ColourPalette::Terminal},
        {16, false, nullptr, nullptr, ColourPalette::Terminal},
        {88, false, nullptr, nullptr, ColourPalette::Terminal},
        {256, false, nullptr, nullptr, ColourPalette::Indexed},
        {256, true, nullptr, nullptr, ColourPalette::Direct},
        {8, false, "truecolor", nullptr, ColourPalette::Direct},
        {256, false, "24bit", nullptr, ColourPalette::Direct},
        {256, false, "yes", nullptr, ColourPalette::Indexed},
        {256, true, "truecolor", "terminal", ColourPalette::Terminal},
        {256, false, nullptr, "vga", ColourPalette::Indexed},
        {0, true, "truecolor", nullptr, ColourPalette::Terminal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseColourPalette(c.colors, c.rgb, c.colorterm, c.choice), c.palette)
            << c.colors << " " << c.rgb << " " << (c.colorterm ? c.colorterm : "-") << " "
            << (c.choice ? c.choice : "-");
    // The nearest fixed entries of the two tables.
    EXPECT_EQ(nearestIndexedColour(0xAAAAAA), 248);  // #a8a8a8
    EXPECT_EQ(nearestIndexedColour(0x0000AA), 19);   // #0000af
    EXPECT_EQ(nearestIndexedColour(0xFFFFFF), 231);
    EXPECT_EQ(nearestIndexedColour(0x555555), 240);  // #585858
    EXPECT_EQ(indexedColour(255), 0xEEEEEEu);
}

TEST(TerminalColours, ExactColoursAndGreyedTextAsTheTerminalHasThem) {
    std::string error;
    auto xterm = TerminfoEntry::load("xterm", -1, error);
    ASSERT_TRUE(xterm) << error;
    TerminalCodes codes = xterm->codes();
    ASSERT_FALSE(codes.dim.empty());
    // Eight colours, bold not bright: dark grey on light grey is dim black.
    const ScreenWriter eight(codes, ScreenMode::Color, Charset::Utf8);
    EXPECT_EQ(eight.penFor(0x78), (Pen{0, 7, false, false, false, true}));
    codes.dim.clear();
    EXPECT_EQ(ScreenWriter(codes, ScreenMode::Color, Charset::Utf8).penFor(0x78), (Pen{0, 7}));
    // The console's bold is the bright colour: dark grey stays bold black.
    auto linux = TerminfoEntry::load("linux", -1, error);
    ASSERT_TRUE(linux) << error;
    EXPECT_EQ(ScreenWriter(linux->codes(), ScreenMode::Color, Charset::Utf8).penFor(0x78),
              (Pen{0, 7, true}));

    // Direct colour: the VGA values themselves, as ISO 8613-6 sequences.
    codes = xterm->codes();
    codes.palette = ColourPalette::Direct;
    ScreenWriter direct(codes, ScreenMode::Color, Charset::Ascii);
    const std::vector<Cell> cells{{'A', 0x7F}};
    const std::string bytes = direct.update(cells, 1, 1, 0, 0, false);
    EXPECT_NE(bytes.find("38;2;255;255;255"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("48;2;170;170;170"), std::string::npos) << bytes;
}
