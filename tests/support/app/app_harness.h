// The system's application in the in-memory terminal, with the commands that
// reached its event handler recorded.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/pilot_app.h"
#include "platform/keys.h"
#include "support/memory_terminal.h"
#include "support/sample_pilot.h"
#include "support/scripted_run.h"

class TSpyApp : public app::TPilotApp {
  public:
    using app::TPilotApp::TPilotApp;
    std::vector<std::uint16_t> commands;
    void handleEvent(framework::TEvent& event) override {
        if (event.what == framework::evCommand) commands.push_back(event.message.command);
        app::TPilotApp::handleEvent(event);
    }
    bool saw(std::uint16_t command) const {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
};

struct AppHarness {
    platform::MemoryTerminal term;
    std::unique_ptr<TSpyApp> app;

    explicit AppHarness(std::optional<std::string> arg = std::nullopt, int width = 80,
                        int height = 25, platform::ScreenMode mode = platform::ScreenMode::Color)
        : term(width, height, mode) {
        app = std::make_unique<TSpyApp>(term, std::move(arg));
    }
    ~AppHarness() { ExpectScriptUsed(term); }
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Runs until quit; the test fails unless it quits with the script used up.
    bool run() {
        return RunScripted(term, ScriptEnd::Returns, [this] { app->run(); });
    }
    // Runs until the script runs out; the test fails if the program quits.
    bool runUntilScriptEnds() {
        return !RunScripted(term, ScriptEnd::RunsOut, [this] { app->run(); });
    }
    // A key that nothing handles: lets the loop go idle once more.
    void tick() { term.key(0); }
    std::string statusRow() const { return term.row(term.height() - 1); }
};

// The application with the sample pilot in memory, past the open dialog.
struct WithPilot : AppHarness {
    WithPilot() {
        term.key(platform::kbEsc);
        term.then([this] {
            app->pilot = pilot::MakeSamplePilot();
            app->pilotFileName = "ROOKIE.PLT";
            app->state.pilotLoaded = true;
        });
        tick();
    }
};
