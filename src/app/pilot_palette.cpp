#include "app/pilot_palette.h"

using namespace platform;
using namespace framework;

namespace app {

namespace {

// The framework's colour palette with the desktop, menu and status line entries replaced.
TAppPalette makeColor() {
    TAppPalette p = defaultAppPalette(platform::ScreenMode::Color);
    constexpr std::uint8_t head[7] = {0x4D, 0x3F, 0x38, 0x3E, 0x1F, 0x17, 0x1E};
    for (std::size_t i = 0; i < 7; ++i) p[i] = head[i];
    return p;
}

}  // namespace

const TAppPalette& PilotPalette(platform::ScreenMode mode) {
    static const TAppPalette color = makeColor();
    if (mode == platform::ScreenMode::Color) return color;
    return defaultAppPalette(mode);
}

}  // namespace app
