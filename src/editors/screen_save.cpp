/*
 * Saves the pilot record held in memory to its file and keeps the copy in state that later saves
 * compare against. A path equal to onDiskPath goes through the comparing save; any other path is
 * written directly.
 */
#include "editors/screen_save.h"

#include "framework/message_box.h"
#include "pilot/pilot_file.h"
#include "platform/cp437.h"
#include "platform/file_status.h"

using namespace framework;
using namespace pilot;

namespace editors {

bool SaveFromScreen(TPilotState& state) {
    const std::string path = platform::resolveCaseInsensitive(state.pilotFileName);
    SaveOutcome out;
    if (!state.onDiskPath.empty() && path == state.onDiskPath) {
        out = savePilotFileOver(path, state.pilot, state.onDisk, *state.files);
        if (out.changed) {
            if (messageBox(platform::hostTextToCp437(ChangedMeanwhileQuestion(path)),
                           mfConfirmation | mfYesButton | mfNoButton) != cmYes)
                return false;
            // This call takes no onDisk record, so the changed file is replaced after a Yes.
            out = savePilotFile(path, state.pilot, *state.files);
        }
    } else {
        out = savePilotFile(path, state.pilot, *state.files);
    }
    if (out.saved) {
        // Runs only after a successful write; a failed save keeps the old comparison record.
        state.onDisk = state.pilot;
        state.onDiskPath = out.path;
        state.onDiskMode = platform::permissionBits(out.path);
        return true;
    }
    if (auto text = SaveMessage(out))
        messageBox(platform::hostTextToCp437(*text), mfError | mfOKButton);
    return false;
}

}  // namespace editors
