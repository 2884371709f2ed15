/*
 * Lays out the weapons accuracy dialog and runs it through the shared editor sequence, which
 * writes to the pilot unless the dialog is cancelled. Positions come from a table here and number
 * settings from kAccuracyNumberInputs, the two being matched by index.
 */
#include "editors/accuracy_dialog.h"

#include <array>
#include <string_view>

#include "commands/ids.h"
#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/transfer_records.h"

using namespace framework;
using namespace commands;
using namespace pilot;

namespace editors {

namespace {

// One input and the label after it, in the order of TAccuracyData; their
// texts are kAccuracyNumberInputs'.
struct TAccuracyRow {
    TRect input;
    TRect label;
};

const std::array<TAccuracyRow, 9>& AccuracyRows() {
    static const std::array<TAccuracyRow, 9> rows{{
        {TRect(26, 2, 33, 3), TRect(2, 2, 23, 3)},
        {TRect(26, 3, 33, 4), TRect(2, 3, 25, 4)},
        {TRect(26, 4, 33, 5), TRect(2, 4, 18, 5)},
        {TRect(22, 7, 29, 8), TRect(2, 7, 16, 8)},
        {TRect(43, 7, 50, 8), TRect(30, 7, 42, 8)},
        {TRect(65, 7, 72, 8), TRect(51, 7, 64, 8)},
        {TRect(22, 8, 29, 9), TRect(2, 8, 21, 9)},
        {TRect(43, 8, 50, 9), TRect(30, 8, 42, 9)},
        {TRect(65, 8, 72, 9), TRect(51, 8, 64, 9)},
    }};
    return rows;
}

}  // namespace

std::unique_ptr<TDialog> MakeAccuracyDialog() {
    // Only the size counts, 77 - 3 = 74 by 17 - 6 = 11, since the dialog is centred.
    auto d = MakeEditorDialog(TRect(3, 6, 77, 17), "TOD Weapons Accuracy", hcEditAccuracy);
    const auto& rows = AccuracyRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The order of insertion has to follow the fields of TAccuracyData. Two swapped rows would
        // keep the total size, so RunEditor's size check would not notice them.
        InsertNumberInput(*d, rows[i].input, kAccuracyNumberInputs[i], rows[i].label);
    }
    InsertOkCancel(*d, TRect(48, 2, 60, 4), TRect(60, 2, 72, 4));
    d->selectNext(false);
    return d;
}

void EditAccuracy(TProgram& app, TPilotState& state) {
    // The optional steps stay unset, so the controls carry the whole transfer record.
    RunEditor<TAccuracyData>(app, state, {FillAccuracy, MakeAccuracyDialog, StoreAccuracy});
}

}  // namespace editors
