// The sixteen PC colours as the PC showed them, and their nearest entries in
// the colour table of 256-colour terminals, whose entries past the first
// sixteen are the same everywhere (the first sixteen are the user's).
#pragma once
#include <array>
#include <cstdint>

namespace platform {

// 0xRRGGBB, in PC order (black, blue, green, cyan, red, magenta, brown, light
// grey, then the bright eight).
inline constexpr std::array<std::uint32_t, 16> kPcColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// How a terminal is given the PC's colours: as its own first sixteen, as the
// nearest of its fixed entries, or as exact RGB.
enum class ColourPalette { Terminal, Indexed, Direct };

// The colour of a fixed entry (16..255) of a 256-colour terminal.
std::uint32_t indexedColour(int index);
// The fixed entry nearest to rgb.
int nearestIndexedColour(std::uint32_t rgb);

// The palette to use: TALVEN_PALETTE=terminal keeps the terminal's own;
// direct colour where terminfo says RGB or COLORTERM says truecolor or 24bit;
// the fixed entries on terminals of 256 colours; else the terminal's.
ColourPalette chooseColourPalette(int colors, bool rgbFlag, const char* colorterm,
                                  const char* talvenPalette);

}  // namespace platform
