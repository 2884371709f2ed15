// The application palettes and the palettes that map each kind of view onto them.
#pragma once
#include <array>
#include <cstdint>

#include "platform/terminal.h"

namespace framework {

using TAppPalette = std::array<std::uint8_t, 127>;

// Entries of the application palette (1-based), by what they colour.
namespace pal {
constexpr std::uint8_t Background = 1;
constexpr std::uint8_t MenuNormal =
    2;  // 2..7: normal, disabled, hot, selected, sel. disabled, sel. hot
constexpr std::uint8_t BlueWindow = 8;  // 8 entries each
constexpr std::uint8_t CyanWindow = 16;
constexpr std::uint8_t GrayWindow = 24;
constexpr std::uint8_t GrayDialog = 32;  // 32 entries each
constexpr std::uint8_t BlueDialog = 64;
constexpr std::uint8_t CyanDialog = 96;
}  // namespace pal

// Colour, black-and-white and monochrome defaults of the framework.
const TAppPalette& defaultAppPalette(platform::ScreenMode mode);

// Window palettes: 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page,
// 5 scroll bar arrows and thumb, 6 scroller normal text, 7 scroller selected text, 8 reserved.
enum class WindowPaletteKind { Blue, Cyan, Gray };
const std::array<std::uint8_t, 8>& windowPalette(WindowPaletteKind kind);

// Dialog palette (32 entries, relative to the window): 1 frame passive, 2 frame active,
// 3 frame icons, 4 scroll bar page, 5 scroll bar controls, 6 static text, 7 label normal,
// 8 label selected, 9 label shortcut, 10 button normal, 11 button default, 12 button selected,
// 13 button disabled, 14 button shortcut, 15 button shadow, 16 cluster normal, 17 cluster
// selected, 18 cluster shortcut, 19 input normal, 20 input selected, 21 input arrows,
// 22 history arrow, 23 history sides, 24 history window page, 25 history window controls,
// 26 list normal, 27 list focused, 28 list selected, 29 list divider, 30 information pane,
// 31 cluster disabled, 32 reserved.
const std::array<std::uint8_t, 32>& dialogPalette(WindowPaletteKind kind);

}  // namespace framework
