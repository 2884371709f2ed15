// The run sequence every editor dialog shares: fill the transfer record from
// the pilot, build the dialog, run it, and write back only when it did not end
// with cancel.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>

#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace editors {

template <class Data>
struct TEditorSteps {
    std::function<Data(const pilot::TPilotRecord&)> fill;
    std::function<std::unique_ptr<framework::TView>()> build;
    std::function<void(pilot::TPilotRecord&, const Data&)> store;
};

// True when the dialog ended with anything but cancel and the record was written.
template <class Data>
bool RunEditor(framework::TProgram& app, pilot::TPilotState& state,
               const TEditorSteps<Data>& steps) {
    if (!state.pilotLoaded) return false;
    Data data = steps.fill(state.pilot);
    std::unique_ptr<framework::TView> dialog;
    try {
        dialog = steps.build();
    } catch (const std::bad_alloc&) {
        app.outOfMemory();
        return false;
    }
    // A dialog whose controls do not match the record would scramble it.
    if (!dialog || dialog->dataSize() != sizeof(Data)) return false;
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(&data), sizeof(Data));
    if (app.executeDialog(std::move(dialog), bytes) == framework::cmCancel) return false;
    steps.store(state.pilot, data);
    state.pilotSaved = false;
    return true;
}

}  // namespace editors
