/*
 * Converts the fixed entries of a 256-colour terminal to RGB and back, and picks the palette for a
 * terminal. The search back to an index builds each entry with indexedColour() and keeps the one
 * at the smallest squared distance. The palette choice rests on its arguments alone.
 */
#include "platform/pc_colours.h"

#include <limits>
#include <string_view>

namespace platform {
namespace {

// The fixed entries of a 256-colour terminal: a 6x6x6 colour cube, then 24 greys.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};
constexpr int kCubeEnd = 16 + 6 * 6 * 6;
constexpr int kGreyEnd = kCubeEnd + 24;

std::uint32_t rgb(int r, int g, int b) {
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

long distance(std::uint32_t a, std::uint32_t b) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
        const long x = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

}  // namespace

// index must be 16 to 255. For 110, i is 94 and the cube steps are 2, 3 and 4, giving 135, 175,
// 215; 232 gives grey 8 and 255 gives grey 238.
std::uint32_t indexedColour(int index) {
    if (index < kCubeEnd) {
        const int i = index - 16;
        return rgb(kCubeLevels[std::size_t(i / 36)], kCubeLevels[std::size_t(i / 6 % 6)],
                   kCubeLevels[std::size_t(i % 6)]);
    }
    const int grey = 8 + (index - kCubeEnd) * 10;
    return rgb(grey, grey, grey);
}

int nearestIndexedColour(std::uint32_t colour) {
    int best = 16;
    long bestDistance = std::numeric_limits<long>::max();
    for (int index = 16; index < kGreyEnd; ++index) {
        const long d = distance(indexedColour(index), colour);
        // Strictly less, so the lowest index wins a tie. 0xAAAAAA gives 248, grey 168, at distance
        // 12.
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

ColourPalette chooseColourPalette(int colors, bool rgbFlag, const char* colorterm,
                                  const char* talvenPalette) {
    if (talvenPalette && std::string_view(talvenPalette) == "terminal")
        return ColourPalette::Terminal;
    const std::string_view ct = colorterm ? colorterm : "";
    // Fewer than 8 colours rule out direct colour even when rgbFlag is set.
    if (colors >= 8 && (rgbFlag || ct == "truecolor" || ct == "24bit"))
        return ColourPalette::Direct;
    if (colors >= 256) return ColourPalette::Indexed;
    return ColourPalette::Terminal;
}

}  // namespace platform
