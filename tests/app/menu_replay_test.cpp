// The menu keys' screens, written for real terminals and replayed into the
// model terminal, show what the program drew, cell for cell.
#include <gtest/gtest.h>

#include "support/app/app_harness.h"
#include "support/vt_screen.h"

namespace {

using platform::Charset;
using platform::ScreenMode;
using testing_support::ReplayTerminal;
using testing_support::VtRepeat;

// Cells go row by row from the top left, so column x of row y lands at index y * width + x: on an
// 80-column screen cell (3, 2) is number 163.
std::vector<platform::Cell> screenOf(const platform::MemoryTerminal& term) {
    std::vector<platform::Cell> cells;
    for (int y = 0; y < term.height(); ++y)
        for (int x = 0; x < term.width(); ++x) cells.push_back(term.cell(x, y));
    return cells;
}

TEST(MenuReplay, MenuKeysShowAsDrawnOnEveryTerminal) {
    for (ScreenMode mode : {ScreenMode::Color, ScreenMode::Mono}) {
        WithPilot h;
        h.term.setMode(mode);
        std::vector<std::vector<platform::Cell>> frames;
        auto grab = [&] { frames.push_back(screenOf(h.term)); };
        // One grab is queued ahead of the keys and one after each of the five, which numbers the
        // frames: 0 is the untouched screen, 1 follows F10, 2 Right, 3 Down, 4 and 5 the two Escs.
        h.term.then(grab);
        for (std::uint16_t key : {platform::kbF10, platform::kbRight, platform::kbDown,
                                  platform::kbEsc, platform::kbEsc}) {
            h.term.key(key);
            h.term.then(grab);
        }
        h.runUntilScriptEnds();
        // Ends the test on a short script, because frames[3] is read next.
        ASSERT_EQ(frames.size(), 6u);
        EXPECT_NE(frames[3], frames[2]) << "the box opened";
        const ReplayTerminal terminals[] = {
#ifndef _WIN32  // no terminfo on Windows: there only the console's own codes
            {"xterm-256color", Charset::Utf8, mode, VtRepeat::Any, std::nullopt},
            {"xterm-256color", Charset::Utf8, mode, VtRepeat::AsciiOnly, std::nullopt},
            {"xterm-256color", Charset::Utf8, mode, VtRepeat::Ignored, std::nullopt},
            {"tmux", Charset::Utf8, mode, VtRepeat::AsciiOnly, std::nullopt},
            {"linux", Charset::LineDrawing, mode, VtRepeat::Ignored, std::nullopt},
            {"vt100", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Ignored, std::nullopt},
#endif
            {testing_support::kBuiltinVt, Charset::Utf8, mode, VtRepeat::Ignored, std::nullopt},
        };
        // Filled through the pointer passed below, in the order of terminals. The first three
        // xterm rows differ in nothing but VtRepeat, which makes their byte counts comparable.
        std::size_t bytes[std::size(terminals)] = {};
        for (std::size_t i = 0; i < std::size(terminals); ++i) {
            const auto wrong =
                testing_support::replayMismatches(terminals[i], frames, 80, 25, &bytes[i]);
            // gtest builds the message just when the check fails, so wrong[0] is not read from an
            // empty list.
            EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells, first " << wrong[0];
        }
#ifndef _WIN32
        // Each repeat the start-up test proved shortens the output.
        EXPECT_LT(bytes[0], bytes[1]) << "the shade repeated";
        // Needs the three xterm rows, which the Windows table leaves out.
        EXPECT_LT(bytes[1], bytes[2]) << "ASCII repeated";
#endif
    }
}

}  // namespace
