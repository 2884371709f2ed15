#include "editors/quick_revive.h"

#include "editors/screen_save.h"
#include "pilot/revive.h"

using namespace pilot;

namespace editors {

void QuickRevive(framework::TProgram&, TPilotState& state) {
    if (!state.pilotLoaded) return;
    const TPilotRecord before = state.pilot;
    ReviveRecord(state.pilot);
    if (SaveFromScreen(state)) {
        state.pilotSaved = true;
        return;
    }
    // The file keeps its old bytes, so a changed record is not saved any more.
    if (state.pilot != before) state.pilotSaved = false;
}

}  // namespace editors
