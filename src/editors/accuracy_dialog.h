// Tour of duty weapons accuracy: victories, craft lost, shots and hits.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

std::unique_ptr<TDialog> MakeAccuracyDialog();
// Does nothing while no pilot is loaded.
void EditAccuracy(TProgram& app, TPilotState& state);
