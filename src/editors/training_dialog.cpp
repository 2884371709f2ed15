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

// The row labels; the two reserved rows have no hot key and a wider label.
struct TTrainingLabel {
    std::string_view text;
    int right;
};
constexpr std::array<TTrainingLabel, kTrainingRowCount> kRowLabels{{
    {"~X~-wing", 9},
    {"~Y~-wing", 9},
    {"~A~-wing", 9},
    {"~B~-wing", 9},
    {"Reserved", 11},
    {"Reserved", 11},
}};

constexpr int kFirstRowY = 6;
constexpr std::uint8_t kColumnTitleColor = 0x0B;

}  // namespace

std::unique_ptr<TDialog> MakeTrainingDialog() {
    auto d = MakeEditorDialog(TRect(24, 3, 56, 19), "Proving Grounds", hcEditTraining);
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        const int y = kFirstRowY + static_cast<int>(r);
        auto* level = InsertNumberInput(*d, TRect(12, y, 16, y + 1), kTrainingLevelInput);
        InsertLabel(*d, TRect(2, y, kRowLabels[r].right, y + 1), kRowLabels[r].text, level);
        InsertNumberInput(*d, TRect(17, y, 29, y + 1), kTrainingScoreInput);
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
