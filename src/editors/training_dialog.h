// The proving grounds: completed level and best score of the six training rows.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

std::unique_ptr<TDialog> MakeTrainingDialog();
// Does nothing while no pilot is loaded.
void EditTraining(TProgram& app, TPilotState& state);
