// The system's menu tree.
#pragma once
#include "framework/menu.h"

namespace app {

framework::TMenu MakePilotMenu();

}  // namespace app
