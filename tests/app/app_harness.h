// The system's application in the in-memory terminal, with the commands that
// reached its event handler recorded.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/pilot_app.h"
#include "pilot/sample_pilot.h"
#include "platform/keys.h"
#include "platform/memory_terminal.h"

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

    // Runs until quit (true) or until the script is used up (false).
    bool run() {
        try {
            app->run();
            return true;
        } catch (const platform::InputExhausted&) {
            return false;
        }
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
