// The application palettes of the system.
#pragma once
#include "framework/palettes.h"

const TAppPalette& PilotPalette(platform::ScreenMode mode);
