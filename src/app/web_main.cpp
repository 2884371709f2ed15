// TALVEN in a web page: the same application on the page's terminal. The
// page puts the files it is given into the program's folder; the program
// opens the first of them, and the page hands back what the program saves.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/pilot_app.h"
#include "framework/commands.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "pilot/pilot_file.h"
#include "platform/cp437.h"
#include "platform/web_terminal.h"

// The page's side (web/page.js).
EM_JS(int, talven_page_width, (), { return Module.talvenPage.columns(); });
EM_JS(int, talven_page_height, (), { return Module.talvenPage.rows(); });
// The next file given to the page: its name into buf, and 1 when it was taken
// in, 2 when it was refused for its size without being read; 0 when none is left.
EM_JS(int, talven_take_given, (char* buf, int size),
      { return Module.talvenPage.takeGiven(buf, size); });
// Once per wake-up: the page hands back the files the program wrote.
EM_JS(void, talven_page_idle, (), { Module.talvenPage.idle(); });
EM_JS(void, talven_page_ended, (), { Module.talvenPage.ended(); });

using namespace framework;

namespace app {
namespace {

struct GivenFile {
    std::string name;
    bool refused = false;  // too big to be a pilot file: not read at all
};

std::optional<GivenFile> takeGiven() {
    char name[1024];
    const int kind = talven_take_given(name, int(sizeof name));
    if (kind == 0) return std::nullopt;
    return GivenFile{name, kind == 2};
}

class TWebPilotApp : public TPilotApp {
  public:
    using TPilotApp::TPilotApp;

    // The page's files first: the commands enabled below then follow a pilot
    // that one of them brought.
    void idle() override {
        talven_page_idle();
        openGivenFile();
        TPilotApp::idle();
    }

  private:
    void openGivenFile() {
        if (!given_) given_ = takeGiven();
        if (!given_) return;
        if (topModal() != this) {
            // A file given while the open dialog asks for one answers it;
            // over anything else it waits until that is closed.
            if (auto* dialog = dynamic_cast<TFileDialog*>(topModal()); dialog && !wakeSet_) {
                dialog->endModal(cmCancel);
                setWakeUp({{}, terminal().now()});
                wakeSet_ = true;
            }
            return;
        }
        if (wakeSet_) {
            setWakeUp({});
            wakeSet_ = false;
        }
        openGiven(*std::exchange(given_, std::nullopt));
    }

    void openGiven(const GivenFile& file) {
        // As the Open command asks: the answer cannot stop the open, except a
        // save that was asked for and failed.
        if (state.pilotLoaded && !state.pilotSaved &&
            messageBox("Modified Pilot file in memory not Saved!  Save now?",
                       mfWarning | mfYesButton | mfNoButton) == cmYes) {
            SavePilot();
            if (!state.pilotSaved) return;
        }
        pilotFileName = file.name;
        if (!file.refused) {
            LoadPilot();
            return;
        }
        state.pilotLoaded = false;
        messageBox(platform::hostTextToCp437(pilot::WrongSizeMessage()), mfError | mfOKButton);
    }

    std::optional<GivenFile> given_;
    bool wakeSet_ = false;
};

}  // namespace
}  // namespace app

// The tab is closing: unsaved edits go to the recovery copy now, while the
// program waits for input; the page keeps the copy in the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void talven_page_closing() {
    if (!framework::TProgram::application) return;
    const std::string farewell =
        framework::TProgram::application->ending(platform::EndReason::Close);
    if (!farewell.empty()) std::fputs(farewell.c_str(), stderr);
}

int main(int argc, char** argv) {
    std::optional<std::string> pilot;
    if (argc > 1) pilot = argv[1];
    platform::WebTerminal terminal(talven_page_width(), talven_page_height());
    try {
        app::TWebPilotApp pilotApp(terminal, pilot);
        // No shell to go to in a page.
        pilotApp.disableCommand(cmDosShell);
        pilotApp.run();
        pilotApp.shutDown();
    } catch (const framework::TProgramEnded&) {
    }
    talven_page_ended();
    return 0;
}
