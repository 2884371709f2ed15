/*
 * Builds the dialog that edits kills and captures per craft type and runs it against the loaded
 * pilot. EditVictories hands RunEditor three functions: one fills a TVictoriesData from the pilot
 * record, one builds the controls, one stores the values back. The record has no field names to
 * match on, so the inputs must be inserted in its order, kills then captures for each craft.
 */
#include "editors/victories_dialog.h"

#include <string>

#include "commands/ids.h"
#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/transfer_records.h"
#include "pilot/code_tables.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace commands;
using namespace pilot;

namespace editors {

namespace {

constexpr std::size_t kRowsPerColumn = 12;
constexpr int kFirstRowY = 5;
constexpr std::uint8_t kHeadingColor = 0x0A;
constexpr std::uint8_t kColumnTitleColor = 0x0C;
constexpr std::string_view kColumnTitle = "Craft             Kills   Captured";

// Row k: kills input, the craft's label linked to it, captures input. The
// captures input has no label, so its range message names no field.
void InsertCraftRow(TDialog& d, std::size_t k) {
    // Craft 13 goes to the right half: y = 5 + 13 % 12 = 6, and the shift puts its kills input at
    // x 57 and its captures input at x 65. A label has 19 columns before its kills input in either
    // half, so up to 18 characters fit.
    const bool right = k >= kRowsPerColumn;
    const int y = kFirstRowY + static_cast<int>(k % kRowsPerColumn);
    const int shift = right ? 36 : 0;
    const TNumberShape& kills = kVictoriesInputs[2 * k];
    const int labelLeft = right ? 38 : 2;
    const int labelWidth = static_cast<int>(kills.label.size()) + 1;
    InsertNumberInput(d, TRect(21 + shift, y, 28 + shift, y + 1), kills,
                      TRect(labelLeft, y, labelLeft + labelWidth, y + 1));
    InsertNumberInput(d, TRect(29 + shift, y, 36 + shift, y + 1), kVictoriesInputs[2 * k + 1]);
}

}  // namespace

std::unique_ptr<TDialog> MakeVictoriesDialog() {
    auto d = MakeEditorDialog(TRect(2, 1, 78, 22), "TOD Space Victories", hcEditVictories);
    for (std::size_t k = 0; k < kCraftTypeCount; ++k) InsertCraftRow(*d, k);
    InsertOkCancel(*d, TRect(49, 18, 61, 20), TRect(61, 18, 73, 20));
    // A heading only: the total belongs to the accuracy dialog.
    d->insert(
        std::make_unique<TAttrText>(TRect(3, 2, 23, 3), "TOD Space Victories: ", kHeadingColor));
    d->insert(std::make_unique<TAttrText>(TRect(3, 4, 37, 5), std::string(kColumnTitle),
                                          kColumnTitleColor));
    d->insert(std::make_unique<TAttrText>(TRect(39, 4, 73, 5), std::string(kColumnTitle),
                                          kColumnTitleColor));
    // Runs after the last insert, when the group holds every control it can choose from.
    d->selectNext(false);
    return d;
}

void EditVictories(TProgram& app, TPilotState& state) {
    RunEditor<TVictoriesData>(app, state, {FillVictories, MakeVictoriesDialog, StoreVictories});
}

}  // namespace editors
