#include "app/pilot_app.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/key_state_desktop.h"
#include "app/menus.h"
#include "app/pilot_palette.h"
#include "app/pilot_status_line.h"
#include "app/pilot_title.h"
#include "commands/ids.h"
#include "editors/profile_dialog.h"
#include "framework/help_text.h"
#include "framework/help_window.h"
#include "framework/menu.h"
#include "framework/message_box.h"
#include "pilot/path_utils.h"
#include "summary/summary_commands.h"

using namespace platform;
using namespace framework;
using namespace commands;
using namespace pilot;
using namespace editors;
using namespace summary;

namespace app {

namespace {

using Operation = void (TPilotApp::*)();

struct Dispatch {
    std::uint16_t command;
    Operation run;
};

constexpr std::array<Dispatch, 14> kDispatch{{
    {cmAbout, &TPilotApp::ShowAbout},
    {cmLoadNamed, &TPilotApp::LoadPilot},
    {cmOpenPilot, &TPilotApp::OpenPilot},
    {cmSavePilot, &TPilotApp::SavePilot},
    {cmSavePilotAs, &TPilotApp::SavePilotAs},
    {cmEditTraining, &TPilotApp::EditTraining},
    {cmEditProfile, &TPilotApp::EditProfile},
    {cmEditMedals, &TPilotApp::EditMedals},
    {cmEditHistoric, &TPilotApp::EditHistoric},
    {cmEditAccuracy, &TPilotApp::EditAccuracy},
    {cmEditVictories, &TPilotApp::EditVictories},
    {cmQuickRevive, &TPilotApp::QuickRevive},
    {cmSummary, &TPilotApp::ShowSummary},
    {cmPrintSummary, &TPilotApp::PrintSummary},
}};

// Commands that need a loaded pilot; Tours 5 to 8 are not among them.
constexpr std::uint16_t kLoadedCommands[] = {
    cmSavePilotAs,   cmEditTraining,  cmEditProfile,   cmEditMedals,
    cmEditHistoric,  cmEditAccuracy,  cmEditVictories, cmEditTour1,
    cmEditTour1 + 1, cmEditTour1 + 2, cmEditTour1 + 3, cmSummary,
};

}  // namespace

TPilotApp::TPilotApp(platform::Terminal& terminal, std::optional<std::string> firstArg)
    : TApplication(terminal) {
    initScreen();
    if (firstArg) {
        if (FileExists(*firstArg))
            pilotFileName = *firstArg;
        else if (FileExists(*firstArg + ".PLT"))
            pilotFileName = *firstArg + ".PLT";
    }
    putEvent(TEvent::command(pilotFileName.empty() ? cmOpenPilot : cmLoadNamed));
}

std::unique_ptr<TDeskTop> TPilotApp::initDeskTop(TRect bounds) {
    return std::make_unique<TKeyStateDesktop>(bounds);
}

std::unique_ptr<TStatusLine> TPilotApp::initStatusLine(TRect bounds) {
    return std::make_unique<TPilotStatusLine>(bounds);
}

std::unique_ptr<TMenuBar> TPilotApp::initMenuBar(TRect bounds) {
    return std::make_unique<TMenuBar>(bounds, MakePilotMenu());
}

TPalette TPilotApp::getPalette() const {
    return PilotPalette(screenMode());
}

void TPilotApp::handleEvent(TEvent& event) {
    if (event.what == evCommand &&
        (event.message.command == cmOpenPilot || event.message.command == cmQuit) &&
        !state.pilotSaved) {
        // The answer cannot stop the open or the quit, except a save that was asked for
        // and failed: its error is on the screen, and going on would drop the edits.
        if (messageBox("Modified Pilot file in memory not Saved!  Save now?",
                       mfWarning | mfYesButton | mfNoButton) == cmYes) {
            SavePilot();
            if (state.pilotLoaded && !state.pilotSaved) {
                clearEvent(event);
                return;
            }
        } else if (event.message.command == cmQuit) {
            // Thrown away by the user's word: an end on the way out keeps nothing.
            editsDropped_ = true;
        }
    }
    TApplication::handleEvent(event);
    if (event.what == evCommand && dispatch(event.message.command)) clearEvent(event);
}

bool TPilotApp::dispatch(std::uint16_t command) {
    if (command == cmWriteSummary) {
        WriteSummary();
        return true;
    }
    if (command >= cmEditTour1 && command <= cmEditTour8) {
        EditTour(command - cmEditTour1 + 1);
        return true;
    }
    for (const auto& d : kDispatch)
        if (d.command == command) {
            (this->*d.run)();
            return true;
        }
    return false;
}

void TPilotApp::idle() {
    TApplication::idle();
    if (state.pilotSaved)
        disableCommand(cmSavePilot);
    else
        enableCommand(cmSavePilot);
    if (state.pilotLoaded) {
        for (auto c : kLoadedCommands) enableCommand(c);
        if (pilot.status != 0)
            enableCommand(cmQuickRevive);
        else
            disableCommand(cmQuickRevive);
    } else {
        disableCommand(cmSavePilot);
        for (auto c : kLoadedCommands) disableCommand(c);
        disableCommand(cmQuickRevive);
    }
    setTitle(PilotTitle(state));
}

// Help is asked for from inside any modal loop (a dialog, a menu), so it is
// taken where every loop gets its events.
void TPilotApp::getEvent(TEvent& event) {
    TApplication::getEvent(event);
    if (event.what == evCommand && event.message.command == cmHelp) {
        clearEvent(event);
        ShowHelp();
    }
}

void TPilotApp::ShowHelp() {
    TRect limits = deskTop ? deskTop->getExtent() : getExtent();
    const auto width = std::size_t(std::max(limits.width() - THelpWindow::kFrameAndMargins, 1));
    auto help = std::make_unique<THelpWindow>(contextHelp(*this, width), limits);
    // The status line stays as it was for the place the help tells of.
    if (statusLine) help->helpCtx = statusLine->currentHelpCtx();
    // Open menu boxes lie above the desktop and would cover the help: they
    // are hidden while it is up (run above them, its shadow would fall on
    // the status line).
    std::vector<TView*> boxes;
    for (const auto& view : subviews())
        if (dynamic_cast<TMenuBox*>(view.get()) && (view->state & sfVisible))
            boxes.push_back(view.get());
    for (TView* box : boxes) box->hide();
    disableCommand(cmHelp);  // no help over the help
    try {
        executeDialog(std::move(help));
    } catch (...) {
        for (TView* box : boxes) box->show();
        enableCommand(cmHelp);
        throw;
    }
    for (TView* box : boxes) box->show();
    enableCommand(cmHelp);
}

void TPilotApp::outOfMemory() {
    messageBox("Not enough memory to complete operation. Try closing some windows.",
               mfError | mfOKButton);
}

void TPilotApp::shutDown() {
    TEvent e = TEvent::command(cmAbout);
    handleEvent(e);
}

}  // namespace app
