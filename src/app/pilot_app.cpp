#include "app/pilot_app.h"

#include <algorithm>
#include <vector>

#include "app/command_table.h"
#include "app/key_state_desktop.h"
#include "app/menus.h"
#include "app/pilot_palette.h"
#include "app/pilot_status_line.h"
#include "app/pilot_title.h"
#include "commands/ids.h"
#include "framework/help_text.h"
#include "framework/help_window.h"
#include "framework/menu.h"
#include "framework/message_box.h"
#include "pilot/path_utils.h"

using namespace platform;
using namespace framework;
using namespace commands;
using namespace pilot;

namespace app {

TPilotApp::TPilotApp(platform::Terminal& terminal, std::optional<std::string> firstArg)
    : TProgram(terminal) {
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
    TProgram::handleEvent(event);
    if (event.what == evCommand && dispatch(event.message.command)) clearEvent(event);
}

bool TPilotApp::dispatch(std::uint16_t command) {
    const TCommandInfo* info = FindCommand(command);
    if (!info || !info->run) return false;
    info->run(*this);
    return true;
}

void TPilotApp::idle() {
    TProgram::idle();
    for (const TCommandInfo& c : CommandTable()) {
        if (c.enabled == TEnabled::Always) continue;
        if (CommandEnabled(c, state))
            enableCommand(c.command);
        else
            disableCommand(c.command);
    }
    setTitle(PilotTitle(state));
}

// Help is asked for from inside any modal loop (a dialog, a menu), so it is
// taken where every loop gets its events.
void TPilotApp::getEvent(TEvent& event) {
    TProgram::getEvent(event);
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
    disableCommand(cmHelp);  // no help over the help
    try {
        executeAboveMenus(std::move(help));
    } catch (...) {
        enableCommand(cmHelp);
        throw;
    }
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
