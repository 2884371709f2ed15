/*
 * Builds a modal box around a text and a row of buttons and reports which command ended it.
 * makeMessageBox measures the text first, takes the larger of text and button row as the inner
 * width, then places the views from those numbers. messageBox supplies the desktop's size and
 * hands the finished box to the running application.
 */
#include "framework/message_box.h"

#include <algorithm>
#include <new>
#include <vector>

#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/program.h"
#include "framework/static_text.h"

namespace framework {

namespace {

struct ButtonKind {
    std::uint16_t flag;
    const char* title;
    std::uint16_t command;
};
// Table order is both the left-to-right order and the choice of default button. Index 2 must stay
// the OK entry, because makeMessageBox falls back on it.
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "~O~K", cmOK},
    {mfCancelButton, "~C~ancel", cmCancel},
};
constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};
constexpr int kButtonWidth = 10, kButtonGap = 2, kMargin = 3;
constexpr int kMaxTextWidth = 60, kMinTextWidth = 10;
constexpr int kMinWidth = 30;  // room for the title beside the close icon

// The width of the longest line, counted between carriage returns.
int longestLine(std::string_view text) {
    int longest = 0, n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            longest = std::max(longest, n);
            n = 0;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c != 3) {
            // Code 3 takes no column, while a line feed without a carriage return before it counts
            // as one.
            ++n;
        }
    }
    // The last line has no carriage return to close it, so it is compared here: "ab\r\ncde" gives
    // 3.
    return std::max(longest, n);
}

}  // namespace

std::unique_ptr<TDialog> makeMessageBox(std::string_view text, std::uint16_t options,
                                        TPoint desktopSize) {
    std::vector<const ButtonKind*> buttons;
    for (const auto& b : kButtons)
        if (options & b.flag) buttons.push_back(&b);
    if (buttons.empty()) buttons.push_back(&kButtons[2]);  // a box can always be closed
    int n = int(buttons.size());
    int buttonsWidth = n * kButtonWidth + (n - 1) * kButtonGap;

    // An 80-column desktop leaves 72, cut to 60; a 40-column one leaves 32.
    int maxText = std::clamp(desktopSize.x - 2 * kMargin - 2, kMinTextWidth, kMaxTextWidth);
    int textWidth = std::clamp(longestLine(text), 1, maxText);
    // Empty text still gets one row.
    int rows = std::max(1, int(layoutStaticText(text, textWidth, 1000).size()));
    int inner = std::max(textWidth, buttonsWidth);
    int width = std::max(kMinWidth, inner + 2 * kMargin);
    // The buttons take two rows: one text row gives height 7, with text on row 2 and buttons on
    // rows 4 and 5.
    int height = rows + 6;  // frame, blank, text, blank, buttons, frame

    // The mask keeps the index within 0 to 3, whatever button bits are set.
    auto box =
        std::make_unique<TDialog>(TRect(0, 0, width, height), kTitles[options & mfConfirmation]);
    box->options |= ofCentered;
    box->insert(std::make_unique<TStaticText>(TRect(kMargin, 2, width - kMargin, 2 + rows),
                                              std::string(text)));
    // A lone OK button in a box 30 wide starts at column 10.
    int x = (width - buttonsWidth) / 2;
    for (int i = 0; i < n; ++i) {
        const ButtonKind* b = buttons[std::size_t(i)];
        box->insert(std::make_unique<TButton>(TRect(x, height - 3, x + kButtonWidth, height - 1),
                                              b->title, b->command, i == 0 ? bfDefault : bfNormal));
        x += kButtonWidth + kButtonGap;
    }
    box->selectNext(false);
    return box;
}

std::uint16_t messageBox(std::string_view text, std::uint16_t options) {
    TProgram* app = TProgram::application;
    // Callers cannot tell this result from a pressed Cancel button.
    if (!app) return cmCancel;
    try {
        TPoint area = app->deskTop ? app->deskTop->size : app->size;
        return app->executeDialog(makeMessageBox(text, options, area));
    } catch (const std::bad_alloc&) {
        // Too little memory even for the message: nothing is shown.
        return cmCancel;
    }
}

}  // namespace framework
