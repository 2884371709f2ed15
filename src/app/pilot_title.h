// The terminal window's title: the program's name and the pilot file it holds.
#pragma once
#include <string>

#include "pilot/pilot_state.h"

namespace app {

// "ROOKIE.PLT - TALVEN", with "*" in front while there are unsaved edits;
// "TALVEN" when no pilot is loaded. The file name is as the host has it.
std::string PilotTitle(const pilot::TPilotState& state);

}  // namespace app
