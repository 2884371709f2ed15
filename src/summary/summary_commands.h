// The summary commands of the application: show a new summary of the pilot,
// and print or write to a file the front-most summary on the desktop.
#pragma once
#include "pilot/pilot_state.h"

class TProgram;

// A new summary window of the loaded pilot, in front of the other windows.
// Does nothing when no pilot is loaded.
void ShowSummary(TProgram& app, const TPilotState& state);

// After "Print Summary?" is answered Yes, sends the front-most summary
// window's lines to the printer; a failure is shown in an error box.
// Nothing happens without a summary window.
void PrintSummary(TProgram& app);
// Asks for a file name (proposed: the pilot's name with ".SUM") and writes the
// front-most summary window's lines to it, replacing a file of that name; a
// failure is shown in an error box. Nothing happens without a summary window.
void WriteSummary(TProgram& app, const TPilotState& state);
