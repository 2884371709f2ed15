// The writer's bytes replayed into a model terminal show every frame cell for
// cell, whichever shortcuts the terminal's entry offers.
#include <gtest/gtest.h>

#include <random>

#include "platform/builtin_vt_codes.h"
#include "support/vt_screen.h"

namespace platform {
namespace {

using testing_support::replayMismatches;
using testing_support::ReplayTerminal;

constexpr int kWidth = 40, kHeight = 12;
using Frame = std::vector<Cell>;

using testing_support::VtRepeat;
using Repeats = ScreenWriter::Repeats;
constexpr std::nullopt_t kProbed = std::nullopt;  // the writer learns from the start-up test

using testing_support::kBuiltinVt;

const ReplayTerminal kTerminals[] = {
#ifndef _WIN32  // Windows has no terminfo: there only the console's codes are written
    {"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::Any, kProbed},
    {"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::Any, Repeats{true, false}},
    {"xterm-256color", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Any, kProbed},
    {"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::AsciiOnly, kProbed},
    {"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored, kProbed},
    {"xterm-256color", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Ignored, kProbed},
    {"tmux", Charset::Utf8, ScreenMode::Color, VtRepeat::AsciiOnly, kProbed},
    {"tmux", Charset::Utf8, ScreenMode::BlackWhite, VtRepeat::AsciiOnly, Repeats{}},
    {"linux", Charset::LineDrawing, ScreenMode::Color, VtRepeat::Ignored, kProbed},
    {"linux", Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored, kProbed},
    {"vt100", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Ignored, kProbed},
#endif
    // The Windows console's: its colours, or none (NO_COLOR); a console
    // version that takes no repeat.
    {kBuiltinVt, Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored, kProbed},
    {kBuiltinVt, Charset::Utf8, ScreenMode::BlackWhite, VtRepeat::Ignored, kProbed},
};

void fill(Frame& f, int x, int y, int w, int h, Cell c) {
    for (int r = y; r < std::min(y + h, kHeight); ++r)
        for (int col = x; col < std::min(x + w, kWidth); ++col)
            f[std::size_t(r * kWidth + col)] = c;
}

// A desktop, then boxes, runs, blanks to the line's end and single cells in
// random places, characters and colours: each frame changes the last.
std::vector<Frame> randomFrames(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const std::uint8_t glyphs[] = {' ',  ' ', 0xB0, 0xB1, 0xC4, 0xCD, 0xB3,
                                   0xDB, 'A', 'x',  '-',  0xF0, 0x20};
    const std::uint8_t attrs[] = {0x07, 0x70, 0x1F, 0x5C, 0x08, 0x2E, 0x4F, 0x0F, 0x01, 0x78, 0x30};
    auto cell = [&] {
        return Cell{glyphs[pick(std::size(glyphs))], attrs[pick(std::size(attrs))]};
    };
    std::vector<Frame> frames{Frame(std::size_t(kWidth * kHeight), Cell{0xB0, 0x5C})};
    for (int i = 1; i < count; ++i) {
        Frame f = frames.back();
        for (int k = pick(4); k >= 0; --k)
            fill(f, pick(kWidth), pick(kHeight), 1 + pick(20), 1 + pick(6), cell());
        for (int k = pick(3); k >= 0; --k) {
            const int y = pick(kHeight), x = pick(kWidth);
            fill(f, x, y, kWidth, 1, Cell{' ', attrs[pick(std::size(attrs))]});
        }
        for (int k = pick(30); k >= 0; --k) fill(f, pick(kWidth), pick(kHeight), 1, 1, cell());
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(ScreenReplay, RandomFramesShowAsIntendedOnEveryTerminal) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const auto frames = randomFrames(seed, 8);
        for (const ReplayTerminal& t : kTerminals) {
            const auto wrong = replayMismatches(t, frames, kWidth, kHeight);
            EXPECT_TRUE(wrong.empty())
                << "seed " << seed << " charset " << int(t.charset) << " mode " << int(t.mode)
                << ": " << wrong.size() << " cells, first " << (wrong.empty() ? "" : wrong[0]);
        }
    }
}

// The checker itself: a terminal that repeats less than its writer was told
// shows holes where runs were repeated (the desktop's shade, ASCII letters).
TEST(ScreenReplay, RepeatsShowHolesWhereTheTerminalLacksThem) {
    const auto frames = randomFrames(1, 8);
    // The console's codes never repeat; given a repeat, they show the same.
    TerminalCodes repeating = builtinVtCodes();
    repeating.repeatLast = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
    const struct {
        ReplayTerminal liar;
        const TerminalCodes* codes;  // none: the terminal's own
    } cases[] = {
#ifndef _WIN32  // no terminfo on Windows
        {{"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::AsciiOnly,
          Repeats{true, true}},
         nullptr},
        {{"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored,
          Repeats{true, false}},
         nullptr},
        {{"xterm-256color", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Ignored,
          Repeats{true, false}},
         nullptr},
#endif
        {{kBuiltinVt, Charset::Utf8, ScreenMode::Color, VtRepeat::AsciiOnly, Repeats{true, true}},
         &repeating},
        {{kBuiltinVt, Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored, Repeats{true, false}},
         &repeating},
    };
    for (const auto& c : cases) {
        const auto wrong = c.codes ? replayMismatches(c.liar, *c.codes, frames, kWidth, kHeight)
                                   : replayMismatches(c.liar, frames, kWidth, kHeight);
        // Cells that show something else, not a replay that could not be made.
        ASSERT_FALSE(wrong.empty()) << c.liar.name << " " << int(c.liar.repeat);
        EXPECT_NE(wrong[0].find(": shows "), std::string::npos) << wrong[0];
    }
}

}  // namespace
}  // namespace platform
