// Tour of duty space victories: kills and captures of each of the 24 craft types.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

std::unique_ptr<framework::TDialog> MakeVictoriesDialog();
// Does nothing while no pilot is loaded.
void EditVictories(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
