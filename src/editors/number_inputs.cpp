/*
 * Looks up the number inputs of a dialog in the shared tables and works out which part of an
 * input's range fits its text length.
 */
#include "editors/number_inputs.h"

#include <algorithm>
#include <climits>

#include "widgets/number_input.h"

namespace editors {

std::span<const TNumberShape> NumberInputs(TFieldDialog dialog, std::size_t tour) {
    switch (dialog) {
        case TFieldDialog::Profile:
            return kProfileInputs;
        case TFieldDialog::Training:
            return kTrainingInputs;
        case TFieldDialog::Historic:
            return kHistoricInputs;
        case TFieldDialog::Accuracy:
            return kAccuracyNumberInputs;
        case TFieldDialog::Victories:
            return kVictoriesInputs;
        case TFieldDialog::Tour:
            if (tour >= pilot::kTourCount) break;
            // The tours' arrays share one size, so the span is cut to the two operation inputs
            // plus the rows in use: 12 rows give 14 inputs.
            return std::span(kTourInputs[tour]).first(2 + kTourTable[tour].rowCount());
        case TFieldDialog::None:
            break;
    }
    return {};
}

std::pair<std::int32_t, std::int32_t> TypedRange(const TNumberShape& shape) {
    std::int64_t nines = 0;
    for (int i = 0; i < shape.range.maxLen && nines < INT32_MAX; ++i) nines = nines * 10 + 9;
    // A minus sign takes one character: with maxLen 4 nines is 9999, so the text holds -999 to
    // 9999.
    const std::int64_t low = std::max<std::int64_t>(shape.range.min, -(nines / 10));
    const std::int64_t high = std::min<std::int64_t>(shape.range.max, nines);
    return {static_cast<std::int32_t>(low), static_cast<std::int32_t>(high)};
}

std::string RangeMessage(const TNumberShape& shape, std::int32_t low, std::int32_t high) {
    return widgets::RangeMessage(shape.label, shape.flags, low, high);
}

}  // namespace editors
