// The seven medals and the Kalidor Crescent grade.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

std::unique_ptr<framework::TDialog> MakeMedalsDialog();
// Does nothing while no pilot is loaded.
void EditMedals(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
