/*
 * Runs the summary commands against the summary window that is in front on the desktop. Showing
 * builds the report's lines from the pilot record and copies them into a new window. Printing and
 * writing then take the lines stored in that window, so a later change to the pilot does not reach
 * them. Both look the window up before they ask the user anything and again after the answer.
 */
#include "summary/summary_commands.h"

#include <memory>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "framework/out_of_memory.h"
#include "framework/program.h"
#include "pilot/path_utils.h"
#include "summary/summary_report.h"
#include "summary/summary_window.h"

using namespace framework;
using namespace commands;
using namespace pilot;

namespace summary {

namespace {

constexpr std::uint16_t kPrintQuestion = mfConfirmation | mfYesButton | mfNoButton;
static_assert(kPrintQuestion == 0x0303);
constexpr std::uint16_t kSummaryFileHistory = 101;

void ShowError(const std::string& text) {
    messageBox(text, mfError | mfOKButton);
}

}  // namespace

void ShowSummary(TProgram& app, const TPilotState& state) {
    if (!state.pilotLoaded || !app.deskTop) return;
    // The window is filled before it is inserted, so the size of its text is known when it is
    // first exposed.
    auto window = framework::reportShortage(
        app,
        [&] {
            auto made = std::make_unique<TSummaryWindow>(app.deskTop->getExtent());
            // FindSummaryWindow tests this context, so without it Print and Write would not find
            // the window.
            made->helpCtx = hcSummary;
            for (const std::string& line : BuildSummaryReport(state.pilot, state.pilotFileName))
                made->AddLine(line);
            return made;
        },
        nullptr);
    if (!window) return;
    app.insertWindow(std::move(window));
}

void PrintSummary(TProgram& app) {
    if (!FindSummaryWindow(app.deskTop)) return;
    if (messageBox("Print Summary?", kPrintQuestion) != cmYes) return;
    // Looked up again: the window in front is the one the user sees now.
    const TSummaryWindow* window = FindSummaryWindow(app.deskTop);
    if (!window) return;
    const PrintOutcome printed = window->PrintLines();
    if (printed.end == PrintEnd::Failed) ShowError(printed.message);
    if (printed.end == PrintEnd::Cancelled) messageBox(printed.message, mfInformation | mfOKButton);
}

void WriteSummary(TProgram& app, const TPilotState& state) {
    if (!FindSummaryWindow(app.deskTop)) return;
    // No directory: the name stands in the directory that the dialog shows.
    const std::string proposed = NamePart(state.pilotFileName) + ".SUM";
    // The pilot serves only for the proposed name; the text written comes from the window.
    const std::optional<std::string> fileName =
        chooseFileName(app, {proposed, "Save Pilot File Summary", "~N~ame", fdOKButton,
                             kSummaryFileHistory, hcWriteSummary});
    if (!fileName) return;
    // The first lookup only decides whether to ask; its pointer is not kept across the dialog.
    const TSummaryWindow* window = FindSummaryWindow(app.deskTop);
    if (!window) return;
    if (const auto error = window->SaveLines(*fileName)) ShowError(*error);
}

}  // namespace summary
