/*
 * Builds the training dialog, with a level and a score input in each row, and runs it through
 * RunEditor with the copies FillTraining and StoreTraining.
 */
#include "editors/training_dialog.h"

#include <array>
#include <string_view>

#include "commands/ids.h"
#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/transfer_records.h"
#include "framework/static_text.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace commands;
using namespace pilot;

namespace editors {

namespace {

// Where the row labels end; the two reserved rows have a wider label.
constexpr std::array<int, kTrainingRowCount> kRowLabelRight{9, 9, 9, 9, 11, 11};

// Row r stands at y = 6 + r, so the sixth row is at 11, above the buttons that start at 13.
constexpr int kFirstRowY = 6;
constexpr std::uint8_t kColumnTitleColor = 0x0B;

}  // namespace

std::unique_ptr<TDialog> MakeTrainingDialog() {
    auto d = MakeEditorDialog(TRect(24, 3, 56, 19), "Proving Grounds", hcEditTraining);
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        const int y = kFirstRowY + static_cast<int>(r);
        // kTrainingInputs alternates level and score: row r uses entries 2r and 2r + 1, so row 5
        // uses 10 and 11. The label belongs to the level input; the score input has none.
        InsertNumberInput(*d, TRect(12, y, 16, y + 1), kTrainingInputs[2 * r],
                          TRect(2, y, kRowLabelRight[r], y + 1));
        InsertNumberInput(*d, TRect(17, y, 29, y + 1), kTrainingInputs[2 * r + 1]);
    }
    InsertOkCancel(*d, TRect(3, 13, 15, 15), TRect(16, 13, 28, 15));
    d->insert(std::make_unique<TStaticText>(TRect(3, 2, 28, 3), "Completed Training Levels"));
    d->insert(
        std::make_unique<TAttrText>(TRect(3, 4, 29, 5), "Fighter  LVL  Scores", kColumnTitleColor));
    d->selectNext(false);
    return d;
}

void EditTraining(TProgram& app, TPilotState& state) {
    RunEditor<TTrainingData>(app, state, {FillTraining, MakeTrainingDialog, StoreTraining});
}

}  // namespace editors
