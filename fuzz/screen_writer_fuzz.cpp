// Any run of screens through the screen writer, replayed on a model of each
// kind of terminal it writes for: every cell shows what the screen holds.
// The bytes are the cells of frame after frame (character, attribute), the
// first one choosing how many cells change from one frame to the next.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "support/vt_screen.h"

using platform::Cell;
using platform::Charset;
using platform::ScreenMode;
using testing_support::ReplayTerminal;
using testing_support::VtRepeat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kWidth = 16, kHeight = 5;
    constexpr std::size_t kCells = kWidth * kHeight;
    static const ReplayTerminal terminals[] = {
#ifndef _WIN32  // no terminfo on Windows
        {"xterm-256color", Charset::Utf8, ScreenMode::Color, VtRepeat::Any, std::nullopt},
        {"xterm-256color", Charset::LineDrawing, ScreenMode::Mono, VtRepeat::Ignored, std::nullopt},
        {"tmux", Charset::Utf8, ScreenMode::BlackWhite, VtRepeat::AsciiOnly, std::nullopt},
        {"linux", Charset::LineDrawing, ScreenMode::Color, VtRepeat::Ignored, std::nullopt},
#endif
        // The Windows console's.
        {testing_support::kBuiltinVt, Charset::Utf8, ScreenMode::Color, VtRepeat::Ignored,
         std::nullopt},
        {testing_support::kBuiltinVt, Charset::Utf8, ScreenMode::BlackWhite, VtRepeat::Ignored,
         std::nullopt},
    };
    if (size < 1) return 0;
    // Each frame changes a few cells of the one before: (place, character, attribute).
    std::vector<std::vector<Cell>> frames;
    std::vector<Cell> frame(kCells);
    const std::size_t perFrame = 1 + data[0] % 24;
    for (std::size_t i = 1; i + 2 < size && frames.size() < 32;) {
        for (std::size_t k = 0; k < perFrame && i + 2 < size; ++k, i += 3)
            frame[data[i] % kCells] = Cell{data[i + 1], data[i + 2]};
        frames.push_back(frame);
    }
    if (frames.empty()) return 0;
    for (const ReplayTerminal& t : terminals) {
        const auto wrong = testing_support::replayMismatches(t, frames, kWidth, kHeight);
        if (!wrong.empty()) std::fprintf(stderr, "%s: %s\n", t.name, wrong.front().c_str());
        Require(wrong.empty(), "every cell shows what the screen holds");
    }
    return 0;
}
