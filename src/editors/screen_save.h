// The save of the pilot from the screen: F2, Save As, the prompts and the
// Quick Revive all go through it.
#pragma once
#include "pilot/pilot_state.h"

namespace editors {

// Writes state.pilot to state.pilotFileName; true when it was written. When
// another program wrote the file since it was read or last saved here, the
// user is asked first, and "No" leaves it as that program left it. A failure
// is reported in an error box. Does not touch pilotSaved.
bool SaveFromScreen(pilot::TPilotState& state);

}  // namespace editors
