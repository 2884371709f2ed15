// The proving grounds: completed level and best score of the six training rows.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

std::unique_ptr<framework::TDialog> MakeTrainingDialog();
// Does nothing while no pilot is loaded.
void EditTraining(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
