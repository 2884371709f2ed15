// The summary commands of the application: show a new summary of the pilot,
// and print or write to a file the front-most summary on the desktop.
#pragma once
#include "pilot/pilot_state.h"

namespace framework {
class TProgram;
}

namespace summary {

// A new summary window of the loaded pilot, in front of the other windows.
// Does nothing when no pilot is loaded.
void ShowSummary(framework::TProgram& app, const pilot::TPilotState& state);

// After "Print Summary?" is answered Yes, sends the front-most summary
// window's lines to the printer while the event loop goes on; a failure is
// shown in an error box, a print cancelled from the wait box says so.
// Nothing happens without a summary window.
void PrintSummary(framework::TProgram& app);
// Asks for a file name (proposed: the pilot's name with ".SUM") and writes the
// front-most summary window's lines to it, replacing a file of that name; a
// failure is shown in an error box. Nothing happens without a summary window.
void WriteSummary(framework::TProgram& app, const pilot::TPilotState& state);

}  // namespace summary
