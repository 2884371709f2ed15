// The application palettes of the system.
#pragma once
#include "framework/palettes.h"

namespace app {

const framework::TAppPalette& PilotPalette(platform::ScreenMode mode);

}  // namespace app
