/*
 * Builds the dialog of one tour from its row in kTourTable and runs it on a pilot through
 * RunEditor. The data controls go in following the field order of that tour's transfer record,
 * which the table's order() selects. EditTour hands over the fill, build, store and byte-range
 * steps, all bound to the same tour.
 */
#include "editors/tour_dialog.h"

#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/tour_table.h"
#include "framework/cluster.h"
#include "pilot/code_tables.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace pilot;

namespace editors {

namespace {

// Inputs 0 and 1 are the two operation counters, so score row i takes inputs[2 + i]. In tour I,
// row 11 takes inputs[13] and sits at (37, 16, 46, 17).
void InsertScoreInputs(TDialog& d, const TTourDialogInfo& info,
                       std::span<const TNumberShape> inputs) {
    for (std::size_t row = 0; row < info.rowCount(); ++row)
        InsertNumberInput(d, ScoreInputBounds(info, row), inputs[2 + row]);
}

void InsertStatus(TDialog& d, const TTourControls& c) {
    auto* status =
        d.insert(std::make_unique<TRadioButtons>(c.statusCluster, ItemTexts(kTourStatusTexts)));
    InsertLabel(d, c.statusLabel, kTourStatusLabel, status);
}

// Tests the sign before the cast, since a negative int would turn into a huge index.
const TTourDialogInfo* FindTour(int tour) {
    if (tour < 0 || tour >= static_cast<int>(kTourTable.size())) return nullptr;
    return &kTourTable[static_cast<std::size_t>(tour)];
}

}  // namespace

std::unique_ptr<TDialog> MakeTourDialog(int tour) {
    const TTourDialogInfo& info = kTourTable.at(static_cast<std::size_t>(tour));
    const TTourControls& c = info.controls;
    auto d = MakeEditorDialog(info.bounds, std::string(info.title), info.helpCtx);
    const std::span<const TNumberShape> inputs =
        NumberInputs(TFieldDialog::Tour, static_cast<std::size_t>(tour));
    InsertNumberInput(*d, c.lastOperationInput, inputs[0], c.lastOperationLabel);
    InsertNumberInput(*d, c.highestOpInput, inputs[1], c.highestOpLabel);
    // The status cluster has to stand where the record has its status field: before the scores, or
    // after them in the wide layout.
    if (info.order() == TTourOrder::StatusFirst) {
        InsertStatus(*d, c);
        InsertScoreInputs(*d, info, inputs);
    } else {
        InsertScoreInputs(*d, info, inputs);
        InsertStatus(*d, c);
    }
    InsertOkCancel(*d, c.okButton, c.cancelButton);
    for (const TTourText& text : info.texts)
        d->insert(
            std::make_unique<TAttrText>(text.bounds, TourTextContent(info, text), text.color));
    d->selectNext(false);
    return d;
}

// The run sequence of every editor, with the transfer record of the tour's
// field order and length.
void EditTour(TProgram& app, TPilotState& state, int tour) {
    // Out-of-range tours stop here; further on, kTourTable.at() would throw.
    if (!FindTour(tour)) return;
    const auto t = static_cast<std::size_t>(tour);
    RunEditor<TTourData>(
        app, state,
        {[t](const TPilotRecord& pilot) { return FillTour(pilot, t); },
         [tour] { return MakeTourDialog(tour); },
         [t](TPilotRecord& pilot, const TTourData& data) { StoreTour(pilot, t, data); },
         [t](TTourData& data) { return TourTransferBytes(data, t); }});
}

}  // namespace editors
