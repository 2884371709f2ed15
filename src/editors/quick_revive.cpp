#include "editors/quick_revive.h"

#include "editors/quick_revive_data.h"
#include "framework/message_box.h"
#include "pilot/pilot_file.h"
#include "platform/cp437.h"

using namespace platform;
using namespace framework;
using namespace pilot;

namespace editors {

void QuickRevive(TProgram&, TPilotState& state) {
    if (!state.pilotLoaded) return;
    const TPilotRecord before = state.pilot;
    ReviveRecord(state.pilot);
    const SaveOutcome outcome = savePilotFile(state.pilotFileName, state.pilot);
    if (outcome.saved) {
        state.pilotSaved = true;
        return;
    }
    // The file keeps its old bytes, so a changed record is not saved any more.
    if (state.pilot != before) state.pilotSaved = false;
    if (auto text = SaveMessage(outcome))
        messageBox(platform::hostNameToCp437(*text), mfError | mfOKButton);
}

}  // namespace editors
