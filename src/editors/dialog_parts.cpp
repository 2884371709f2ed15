/*
 * Builds the common parts of the editor dialogs. Each control is created here and handed over to
 * the dialog, which owns it from then on; the plain pointers returned serve for links and must not
 * be deleted by the caller.
 */
#include "editors/dialog_parts.h"

#include "framework/button.h"

using namespace framework;
using namespace widgets;

namespace editors {

std::unique_ptr<TDialog> MakeEditorDialog(const TRect& bounds, std::string title,
                                          std::uint16_t helpCtx) {
    auto dialog = std::make_unique<TDialog>(bounds, std::move(title));
    // Or-ed in, so the options set by the TDialog constructor remain.
    dialog->options |= ofCentered;
    dialog->helpCtx = helpCtx;
    return dialog;
}

TNumberInput* InsertNumberInput(TDialog& dialog, const TRect& bounds, const TNumberShape& shape) {
    return dialog.insert(std::make_unique<TNumberInput>(bounds, shape.range.maxLen, shape.range.min,
                                                        shape.range.max, shape.flags));
}

TNumberInput* InsertNumberInput(TDialog& dialog, const TRect& bounds, const TNumberShape& shape,
                                const TRect& labelBounds) {
    // The input has to exist first, because the label is given a pointer to it.
    TNumberInput* input = InsertNumberInput(dialog, bounds, shape);
    InsertLabel(dialog, labelBounds, shape.label, input);
    return input;
}

TLabel* InsertLabel(TDialog& dialog, const TRect& bounds, std::string_view text, TView* link) {
    return dialog.insert(std::make_unique<TLabel>(bounds, std::string(text), link));
}

void InsertOkCancel(TDialog& dialog, const TRect& ok, const TRect& cancel) {
    dialog.insert(std::make_unique<TButton>(ok, "~O~k", cmOK, bfDefault));
    dialog.insert(std::make_unique<TButton>(cancel, "~C~ancel", cmCancel, bfNormal));
}

std::vector<std::string> ItemTexts(std::span<const std::string_view> items) {
    // The iterator pair constructs each string in place, which is needed because a string_view
    // does not convert to std::string implicitly. The texts are copies, independent of the table.
    return {items.begin(), items.end()};
}

}  // namespace editors
