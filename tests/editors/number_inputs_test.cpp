/*
 * Holds the number inputs found in the built dialogs against the rows of a separate table: length,
 * limits, flags, label and range message. A dialog is built, its inputs are collected in the order
 * forEach visits them, and input i is compared with row i from NumberInputs, so both sides have to
 * list them in the same order. A second test feeds hand-made ranges to TypedRange and needs no
 * dialog.
 */
#include "editors/number_inputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/profile_dialog.h"
#include "editors/tour_dialog.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "framework/label.h"
#include "widgets/number_input.h"

using namespace editors;
using namespace framework;
using namespace widgets;

namespace {

// The tour index matters just for TFieldDialog::Tour; the other cases ignore it. None leaves the
// switch and yields nullptr, which the test below would dereference, so its list of dialogs leaves
// None out.
std::unique_ptr<TDialog> Build(TFieldDialog dialog, int tour) {
    switch (dialog) {
        case TFieldDialog::Profile:
            return MakeProfileDialog().dialog;
        case TFieldDialog::Training:
            return MakeTrainingDialog();
        case TFieldDialog::Historic:
            return MakeHistoricDialog();
        case TFieldDialog::Accuracy:
            return MakeAccuracyDialog();
        case TFieldDialog::Victories:
            return MakeVictoriesDialog();
        case TFieldDialog::Tour:
            return MakeTourDialog(tour);
        case TFieldDialog::None:
            break;
    }
    return nullptr;
}

// Searches from the label's side, because the link is a pointer held by the label. An input that
// no label points to yields an empty string, and the table row must then have an empty label too.
std::string LinkedLabel(TDialog& d, TView* input) {
    std::string text;
    d.forEach([&](TView* v) {
        auto* label = dynamic_cast<TLabel*>(v);
        if (label && label->link == input) text = label->text();
    });
    return text;
}

// The table and the dialogs agree input by input: what --set and --check
// read from the table is what the dialog's inputs accept and say.
TEST(NumberInputs, EveryDialogIsBuiltFromItsRows) {
    std::vector<std::pair<TFieldDialog, int>> dialogs = {{TFieldDialog::Profile, 0},
                                                         {TFieldDialog::Training, 0},
                                                         {TFieldDialog::Historic, 0},
                                                         {TFieldDialog::Accuracy, 0},
                                                         {TFieldDialog::Victories, 0}};
    for (int t = 0; t < int(pilot::kTourCount); ++t) dialogs.emplace_back(TFieldDialog::Tour, t);
    for (const auto& [which, tour] : dialogs) {
        SCOPED_TRACE("dialog " + std::to_string(int(which)) + " tour " + std::to_string(tour));
        const auto d = Build(which, tour);
        std::vector<TNumberInput*> inputs;
        d->forEach([&](TView* v) {
            if (auto* input = dynamic_cast<TNumberInput*>(v)) inputs.push_back(input);
        });
        const auto shapes = NumberInputs(which, std::size_t(tour));
        // Ends the test on a mismatch, since the loop below indexes inputs by row number and would
        // run past the end.
        ASSERT_EQ(inputs.size(), shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            SCOPED_TRACE("input " + std::to_string(i));
            const TNumberInput& input = *inputs[i];
            EXPECT_EQ(input.maxLen, shapes[i].range.maxLen);
            EXPECT_EQ(input.minValue, shapes[i].range.min);
            EXPECT_EQ(input.maxValue, shapes[i].range.max);
            EXPECT_EQ(input.numFlags, shapes[i].flags);
            EXPECT_EQ(LinkedLabel(*d, inputs[i]), shapes[i].label);
            const auto [low, high] = TypedRange(shapes[i]);
            EXPECT_EQ(RangeMessage(shapes[i], low, high), input.RangeMessage(low, high));
        }
    }
}

TEST(NumberInputs, TypedRangeIsWhatTheTextCanHold) {
    struct Case {
        TInputRange range;
        std::int32_t low, high;
    };
    // The range is cut to what maxLen characters can spell. Six digits stop at 999999, ten digits
    // could spell more than kLongintMax and stay capped there, and with three characters the minus
    // sign leaves two digits, so -5000 becomes -99 while 5000 becomes 999.
    const Case cases[] = {
        {{2, 0, 99}, 0, 99},
        {{5, 0, 65535}, 0, 65535},
        {{6, 0, kLongintMax}, 0, 999999},
        {{10, 0, kLongintMax}, 0, kLongintMax},
        {{3, -5000, 5000}, -99, 999},
    };
    for (const Case& c : cases) {
        const auto [low, high] = TypedRange({c.range, "", 0});
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

}  // namespace
