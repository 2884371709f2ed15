// The run sequence every editor dialog shares: fill the transfer record from
// the pilot, build the dialog, run it, and write back only when it did not end
// with cancel.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "editors/conversions.h"
#include "framework/out_of_memory.h"
#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

template <class Data>
struct TEditorSteps {
    std::function<Data(const pilot::TPilotRecord&)> fill;
    std::function<std::unique_ptr<framework::TView>()> build;
    std::function<void(pilot::TPilotRecord&, const Data&)> store;
    // The part of the record the dialog's controls carry; all of it when unset.
    std::function<std::span<std::uint8_t>(Data&)> bytes = {};
    // Controls outside the transfer record: set from the pilot before the run
    // and read back into it after OK, while the dialog still exists.
    std::function<void(const pilot::TPilotRecord&)> prepare = {};
    std::function<void(pilot::TPilotRecord&)> storeControls = {};
};

namespace detail {

// Builds and runs the dialog on the transfer record; the dialog after OK (its
// controls still to be read), null when it was refused or cancelled.
template <class Data>
std::unique_ptr<framework::TView> RunEditorDialog(framework::TProgram& app,
                                                  const pilot::TPilotRecord& pilot,
                                                  const TEditorSteps<Data>& steps, Data& data) {
    std::unique_ptr<framework::TView> dialog = steps.build();
    const std::span<std::uint8_t> bytes = steps.bytes ? steps.bytes(data) : TransferBytes(data);
    // A dialog whose controls do not match the record would scramble it.
    if (!dialog || dialog->dataSize() != bytes.size()) return nullptr;
    if (steps.prepare) steps.prepare(pilot);
    if (app.executeDialog(*dialog, bytes) == framework::cmCancel) return nullptr;
    return dialog;
}

}  // namespace detail

// True when the dialog ended with anything but cancel and the record was
// written. Low memory anywhere before that is reported and leaves the record
// and its flags as they were.
template <class Data>
bool RunEditor(framework::TProgram& app, pilot::TPilotState& state,
               const TEditorSteps<Data>& steps) {
    if (!state.pilotLoaded) return false;
    Data data = steps.fill(state.pilot);
    const std::unique_ptr<framework::TView> accepted = framework::reportShortage(
        app, [&] { return detail::RunEditorDialog(app, state.pilot, steps, data); }, nullptr);
    if (!accepted) return false;
    steps.store(state.pilot, data);
    if (steps.storeControls) steps.storeControls(state.pilot);
    state.pilotSaved = false;
    return true;
}

}  // namespace editors
