// The eight tour of duty dialogs, one design driven by the tour table:
// status, last completed operation, highest historic operation and the
// mission scores of one tour.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

// tour is the index of the tour, 0 for tour I up to 7 for tour VIII.
std::unique_ptr<framework::TDialog> MakeTourDialog(int tour);
// Does nothing while no pilot is loaded, nor for a tour outside 0..7.
void EditTour(framework::TProgram& app, pilot::TPilotState& state, int tour);

}  // namespace editors
