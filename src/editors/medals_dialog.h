// The seven medals and the Kalidor Crescent grade.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

std::unique_ptr<TDialog> MakeMedalsDialog();
// Does nothing while no pilot is loaded.
void EditMedals(TProgram& app, TPilotState& state);
