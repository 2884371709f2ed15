// Historic combat missions: completion and best score of the six missions of
// each of the four historic craft.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

// Has no help context of its own: the status line shows context 0 while it is open.
std::unique_ptr<framework::TDialog> MakeHistoricDialog();
// Does nothing while no pilot is loaded.
void EditHistoric(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
