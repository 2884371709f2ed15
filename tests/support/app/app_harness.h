// The system's application in the in-memory terminal, with the commands that
// reached its event handler recorded.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/pilot_app.h"
#include "platform/keys.h"
#include "support/harness.h"
#include "support/sample_pilot.h"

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

// Harness's runs, over the system's application started with arg.
struct AppHarness : Harness<TSpyApp> {
    explicit AppHarness(std::optional<std::string> arg = std::nullopt, int width = 80,
                        int height = 25, platform::ScreenMode mode = platform::ScreenMode::Color)
        : Harness<TSpyApp>(width, height, mode, std::in_place, std::move(arg)) {}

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
