// The system's menu tree.
#pragma once
#include "framework/menu.h"

TMenu MakePilotMenu();
