// Every number input of the editor dialogs, once: its range, the text of the
// label linked to it and its option flags. The dialog builders make their
// inputs and labels from it, and the field table takes from it the limits
// and messages --set and --check give, without building a dialog.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editors/conversions.h"
#include "editors/tour_table.h"
#include "editors/transfer_records.h"
#include "pilot/code_tables.h"
#include "pilot/pilot_record.h"

namespace editors {

struct TNumberShape {
    TInputRange range;
    std::string_view label;  // of the label linked to the input; empty for none
    std::uint16_t flags;     // the input's nf* options
};

// The dialogs with number inputs, by their transfer record.
enum class TFieldDialog : std::uint8_t {
    None,
    Profile,
    Training,
    Historic,
    Accuracy,
    Victories,
    Tour
};

inline constexpr std::array<TNumberShape, 1> kProfileInputs{
    {{kTodPointsInput, "~T~our of Duty Points:", 0}}};

// Per row its level (labelled with the row's name) and its score. The two
// reserved rows have no hot key.
inline constexpr std::array<TNumberShape, 2 * pilot::kTrainingRowCount> kTrainingInputs{{
    {kTrainingLevelInput, "~X~-wing", 0},
    {kTrainingScoreInput, "", 0},
    {kTrainingLevelInput, "~Y~-wing", 0},
    {kTrainingScoreInput, "", 0},
    {kTrainingLevelInput, "~A~-wing", 0},
    {kTrainingScoreInput, "", 0},
    {kTrainingLevelInput, "~B~-wing", 0},
    {kTrainingScoreInput, "", 0},
    {kTrainingLevelInput, "Reserved", 0},
    {kTrainingScoreInput, "", 0},
    {kTrainingLevelInput, "Reserved", 0},
    {kTrainingScoreInput, "", 0},
}};

// Per craft its six mission scores; the craft's label names its check boxes.
inline constexpr auto kHistoricInputs = [] {
    std::array<TNumberShape, pilot::kHistoricCraftCount * pilot::kHistoricMissionCount> all{};
    for (TNumberShape& s : all) s = {kHistoricScoreInput, "", 0};
    return all;
}();

// In the order of TAccuracyData. No label has a hot key; the two "Craft
// Hits:" and "Ground Hits:" pairs belong to the laser row first, then to the
// projectile row.
inline constexpr std::array<TNumberShape, 9> kAccuracyNumberInputs{{
    {kAccuracyInputs[0], "TOD Space Victories:", 0},
    {kAccuracyInputs[1], "TOD Surface Victories:", 0},
    {kAccuracyInputs[2], "TOD Craft Lost:", 0},
    {kAccuracyInputs[3], "Lasers fired:", 0},
    {kAccuracyInputs[4], "Craft Hits:", 0},
    {kAccuracyInputs[5], "Ground Hits:", 0},
    {kAccuracyInputs[6], "Projectiles fired:", 0},
    {kAccuracyInputs[7], "Craft Hits:", 0},
    {kAccuracyInputs[8], "Ground Hits:", 0},
}};

// Per craft type its kills (labelled with the craft) and its captures, which
// have no label, so their range message names no field.
inline constexpr auto kVictoriesInputs = [] {
    std::array<TNumberShape, 2 * pilot::kCraftTypeCount> all{};
    for (std::size_t k = 0; k < pilot::kCraftTypeCount; ++k) {
        all[2 * k] = {kVictoriesInput, pilot::kCraftTypes[k].dialogLabel, 0};
        all[2 * k + 1] = {kVictoriesInput, "", 0};
    }
    return all;
}();

// Per tour: the last completed operation, the highest historic operation,
// then one score per mission row (the first rowCount() are used).
inline constexpr auto kTourInputs = [] {
    std::array<std::array<TNumberShape, 2 + pilot::kTourScoreSlotCount>, pilot::kTourCount> all{};
    for (std::size_t t = 0; t < pilot::kTourCount; ++t) {
        const TInputRange operations = OperationInput(kTourTable[t]);
        all[t][0] = {operations, kLastOperationLabel, 0};
        all[t][1] = {operations, kHighestOpLabel, 0};
        for (std::size_t row = 0; row < pilot::kTourScoreSlotCount; ++row)
            all[t][2 + row] = {kTourScoreInput, "", 0};
    }
    return all;
}();

// The number inputs of a dialog (tour t's for the tour dialogs), in the
// order the dialog inserts them.
std::span<const TNumberShape> NumberInputs(TFieldDialog dialog, std::size_t tour = 0);

// The values of the input's range that its text can also be typed in: a
// longer text is cut when the dialog shows it, and OK stores the cut value.
std::pair<std::int32_t, std::int32_t> TypedRange(const TNumberShape& shape);

// What the input says of a value outside low..high: its quoted label, CR LF,
// then the range.
std::string RangeMessage(const TNumberShape& shape, std::int32_t low, std::int32_t high);

}  // namespace editors
