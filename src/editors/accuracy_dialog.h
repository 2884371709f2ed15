// Tour of duty weapons accuracy: victories, craft lost, shots and hits.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

std::unique_ptr<framework::TDialog> MakeAccuracyDialog();
// Does nothing while no pilot is loaded.
void EditAccuracy(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
