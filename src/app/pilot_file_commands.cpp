// Opening and saving pilot files.
#include <memory>

#include "app/cli_output.h"
#include "app/pilot_app.h"
#include "commands/ids.h"
#include "editors/screen_save.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "pilot/path_utils.h"
#include "pilot/pilot_file.h"
#include "pilot/recovery_copy.h"
#include "platform/cp437.h"
#include "platform/file_status.h"
#include "platform/shell_quote.h"
#include "platform/state_directory.h"

using namespace platform;
using namespace framework;
using namespace commands;
using namespace pilot;

namespace app {

namespace {

// Open and Save As both pass this number, through choosePilotName.
constexpr std::uint16_t kPilotHistory = 100;

// Takes host text and converts it here, so callers pass file names and system reasons unconverted.
void showError(const std::string& text) {
    messageBox(platform::hostTextToCp437(text), mfError | mfOKButton);
}

}  // namespace

// Loads pilotFileName straight into the record in memory, since pilot is a reference to
// state.pilot. On success the name, the flags and the onDisk fields are all set together, so they
// describe the same file.
void TPilotApp::LoadPilot() {
    LoadOutcome outcome = loadPilotFile(pilotFileName, pilot, *state.files);
    switch (outcome.status) {
        case LoadStatus::NotFound:
            // Returns before the error box and leaves the flags and the onDisk fields as they
            // were.
            return;
        case LoadStatus::Loaded:
            pilotFileName = outcome.path;  // as the file is named on disk
            state.pilotLoaded = true;
            state.pilotSaved = true;
            // A copy of the record as just loaded, before any edit can change it.
            state.onDisk = pilot;
            state.onDiskPath = outcome.path;
            state.onDiskMode = permissionBits(outcome.path);
            // Only told: which edits to take back is the user's choice.
            if (auto kept = NewerRecoveryCopy(outcome.path, stateDirectories()))
                messageBox(hostTextToCp437(KeptEditsMessage(outcome.path, *kept)),
                           mfInformation | mfOKButton);
            return;
        case LoadStatus::WrongSize:
        case LoadStatus::CannotOpen:
            // Refused like a file of the wrong size; the record keeps its bytes.
            state.pilotLoaded = false;
            break;
        case LoadStatus::ReadFailed:
            break;  // nothing changed
    }
    if (auto text = LoadMessage(outcome)) showError(*text);
}

std::string TPilotApp::ending(platform::EndReason) {
    // Nothing to keep: no pilot is loaded, its edits are saved, or the user answered No at the
    // quit prompt. The empty text then tells of no copy.
    if (!state.pilotLoaded || state.pilotSaved || editsDropped_) return "";
    const std::string path = resolveCaseInsensitive(pilotFileName);
    const std::string shown = shellQuoted(ShownFileName(path));
    // The copy is made from the record in memory, with the permission bits noted when the file was
    // loaded.
    const RecoveryOutcome kept =
        KeepRecoveryCopy(path, state.onDiskMode, pilot, stateDirectories(), *state.files);
    if (!kept.kept)
        return ErrorLine("cannot keep the unsaved edits of " + shown + ": " + kept.reason);
    return ErrorLine("the unsaved edits of " + shown + " were kept in " + shellQuoted(kept.path));
}

// Sets pilotSaved only when SaveFromScreen reports success. handleEvent reads the flag right after
// this call, and a flag still false makes it drop the open or quit command, so the edits stay in
// memory.
void TPilotApp::SavePilot() {
    if (!state.pilotLoaded) return;
    if (editors::SaveFromScreen(state)) state.pilotSaved = true;
}

namespace {

// Runs a pilot file dialog; the chosen name, made a full ".PLT" path, or nothing.
std::optional<std::string> choosePilotName(TProgram& app, const char* title, std::uint16_t buttons,
                                           std::uint16_t helpCtx, bool openDialog) {
    std::optional<std::string> name =
        chooseFileName(app, {"*.PLT", title, "~N~ame", buttons, kPilotHistory, helpCtx});
    // With no name chosen, both callers leave pilotFileName alone and do nothing more.
    if (!name) return std::nullopt;
    NormalizePilotName(*name, openDialog);
    return name;
}

}  // namespace

void TPilotApp::OpenPilot() {
    if (auto name =
            choosePilotName(*this, "Open X-Wing Pilot File", fdOpenButton, hcOpenPilot, true)) {
        // Set before the call because LoadPilot takes no argument and reads the name from here; a
        // successful load then replaces it with the name on disk.
        pilotFileName = *name;
        LoadPilot();
    }
}

// Differs from a plain save only in the name set first; SavePilot does the rest, including the
// pilotSaved flag.
void TPilotApp::SavePilotAs() {
    if (auto name =
            choosePilotName(*this, "Save X-Wing Pilot File As", fdOKButton, hcSavePilotAs, false)) {
        pilotFileName = *name;
        SavePilot();
    }
}

}  // namespace app
