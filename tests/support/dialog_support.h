// Running dialogs headless: a small form of every data control, placed on the
// desktop first so that the screen position of each control is known while
// the input script is written.
#pragma once
#include <memory>
#include <vector>

#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "support/harness.h"

struct Form {
    framework::TDialog* dialog = nullptr;
    framework::TCheckBoxes* checks = nullptr;
    framework::TLabel* checksLabel = nullptr;
    framework::TRadioButtons* radio = nullptr;
    framework::TLabel* radioLabel = nullptr;
    framework::TInputLine* input = nullptr;
    framework::TLabel* inputLabel = nullptr;
    framework::TButton* ok = nullptr;
    framework::TButton* cancel = nullptr;

    // Transfer record: checks word, radio word, 11 bytes of input text.
    static constexpr std::size_t dataSize = 2 + 2 + 11;

    // A 50 x 14 dialog, centred; the check boxes have the focus.
    std::unique_ptr<framework::TDialog> make() {
        auto d = std::make_unique<framework::TDialog>(framework::TRect(0, 0, 50, 14), "Form");
        dialog = d.get();
        d->options |= framework::ofCentered;
        checks = d->insert(std::make_unique<framework::TCheckBoxes>(
            framework::TRect(3, 3, 20, 6), std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        checksLabel = d->insert(
            std::make_unique<framework::TLabel>(framework::TRect(2, 2, 12, 3), "~F~lags:", checks));
        radio = d->insert(std::make_unique<framework::TRadioButtons>(
            framework::TRect(22, 3, 40, 6), std::vector<std::string>{"One", "Two", "Three"}));
        radioLabel = d->insert(
            std::make_unique<framework::TLabel>(framework::TRect(21, 2, 30, 3), "~M~ode:", radio));
        input =
            d->insert(std::make_unique<framework::TInputLine>(framework::TRect(12, 7, 30, 8), 10));
        inputLabel = d->insert(
            std::make_unique<framework::TLabel>(framework::TRect(2, 7, 10, 8), "~N~ame:", input));
        ok = d->insert(std::make_unique<framework::TButton>(
            framework::TRect(10, 10, 22, 12), "~O~k", framework::cmOK, framework::bfDefault));
        cancel = d->insert(std::make_unique<framework::TButton>(framework::TRect(24, 10, 36, 12),
                                                                "~C~ancel", framework::cmCancel,
                                                                framework::bfNormal));
        d->selectNext(false);
        return d;
    }
};

// A harness whose dialog already sits on the desktop.
struct DialogHarness : Harness<> {
    using Harness<>::Harness;
    framework::TView* dialog = nullptr;
    std::uint16_t result = 0;

    template <class D>
    D* show(std::unique_ptr<D> d) {
        D* raw = app->deskTop->insert(std::move(d));
        dialog = raw;
        return raw;
    }
    // Runs the dialog modally; the test fails unless it ends with the script used up.
    bool exec() {
        return runModal([&] { result = app->execView(dialog); });
    }
    // Runs the dialog modally until the script runs out; the test fails if it ends.
    bool execUntilScriptEnds() {
        return runModalUntilScriptEnds([&] { result = app->execView(dialog); });
    }
    framework::TPoint at(const framework::TView* v, int x = 0, int y = 0) const {
        return v->makeGlobal({x, y});
    }
    void click(const framework::TView* v, int x = 0, int y = 0) {
        framework::TPoint p = at(v, x, y);
        term.click(p.x, p.y);
    }
};
