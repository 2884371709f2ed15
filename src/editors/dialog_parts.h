// The pieces every record editor dialog is made of: the centred dialog with
// its help context, number inputs with their settings, labels, the Ok and
// Cancel pair, and cluster item lists.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/conversions.h"
#include "editors/number_inputs.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "widgets/number_input.h"

namespace editors {

// A framed dialog centred on the desktop; only the size of bounds counts.
std::unique_ptr<framework::TDialog> MakeEditorDialog(const framework::TRect& bounds,
                                                     std::string title, std::uint16_t helpCtx);

// A number input as its row of number_inputs.h has it.
widgets::TNumberInput* InsertNumberInput(framework::TDialog& dialog, const framework::TRect& bounds,
                                         const TNumberShape& shape);
// The same, then the label of the row linked to it.
widgets::TNumberInput* InsertNumberInput(framework::TDialog& dialog, const framework::TRect& bounds,
                                         const TNumberShape& shape,
                                         const framework::TRect& labelBounds);

framework::TLabel* InsertLabel(framework::TDialog& dialog, const framework::TRect& bounds,
                               std::string_view text, framework::TView* link);

// "~O~k" (OK, the default button) and "~C~ancel" (cancel), in that order.
void InsertOkCancel(framework::TDialog& dialog, const framework::TRect& ok,
                    const framework::TRect& cancel);

// Cluster items from a table of texts.
std::vector<std::string> ItemTexts(std::span<const std::string_view> items);

}  // namespace editors
