#include "platform/builtin_vt_codes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen_writer.h"
#include "support/vt_screen.h"

namespace platform {
namespace {

// Screens of every character and attribute, written with the built-in codes
// and replayed on a VT model, show what was drawn, the bottom-right cell too;
// the frames after the first change only some cells.
TEST(BuiltinVtCodes, ScreensReplayCellForCell) {
    constexpr int w = 30, h = 8;
    std::mt19937 random(7);
    std::vector<Cell> frame(std::size_t{w} * h);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = {std::uint8_t(i * 37 % 256), std::uint8_t(i * 11 % 256)};
    ScreenWriter writer(builtinVtCodes(), ScreenMode::Color, Charset::Utf8);
    testing_support::VtScreen screen(w, h, {true, true, testing_support::VtRepeat::Ignored});
    for (int f = 0; f < 4; ++f) {
        if (f > 0)
            for (int n = 0; n < 40; ++n)
                frame[random() % frame.size()] = {std::uint8_t(random()), std::uint8_t(random())};
        screen.feed(writer.update(frame, w, h, 3, 2, f % 2 == 0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Cell c = frame[std::size_t(y * w + x)];
                const auto& shown = screen.at(x, y);
                ASSERT_EQ(shown.ch, cp437ToUnicode(c.ch))
                    << "frame " << f << " at " << x << "," << y;
                ASSERT_EQ(shown.pen, writer.penFor(c.attr))
                    << "frame " << f << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace platform
