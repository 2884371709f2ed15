#include "summary/summary_commands.h"

#include <memory>
#include <new>

#include "framework/desktop.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "pilot/commands.h"
#include "summary/summary_report.h"
#include "summary/summary_window.h"

namespace {

constexpr std::uint16_t kPrintQuestion = mfConfirmation | mfYesButton | mfNoButton;
static_assert(kPrintQuestion == 0x0303);

void ShowError(const std::string& text) {
    messageBox(text, mfError | mfOKButton);
}

}  // namespace

void ShowSummary(TProgram& app, const TPilotState& state) {
    if (!state.pilotLoaded || !app.deskTop) return;
    std::unique_ptr<TSummaryWindow> window;
    try {
        window = std::make_unique<TSummaryWindow>(app.deskTop->getExtent());
        window->helpCtx = hcSummary;
        for (const std::string& line : BuildSummaryReport(state.pilot, state.pilotFileName))
            window->AddLine(line);
    } catch (const std::bad_alloc&) {
        app.outOfMemory();
        return;
    }
    app.insertWindow(std::move(window));
}

void PrintSummary(TProgram& app) {
    if (!FindSummaryWindow(app.deskTop)) return;
    if (messageBox("Print Summary?", kPrintQuestion) != cmYes) return;
    // Looked up again: the window in front is the one the user sees now.
    const TSummaryWindow* window = FindSummaryWindow(app.deskTop);
    if (!window) return;
    if (const auto error = window->PrintLines()) ShowError(*error);
}
