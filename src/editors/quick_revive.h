// Quick revive: the pilot is active again, every incomplete tour is active
// again, and the file is saved at once.
#pragma once
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

// Does nothing while no pilot is loaded. A failed save is reported in an
// error box; the revived record then stays in memory as unsaved.
void QuickRevive(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
