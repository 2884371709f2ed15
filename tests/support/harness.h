// Runs framework code headless in the in-memory terminal.
#pragma once
#include <functional>
#include <memory>

#include "framework/program.h"
#include "platform/memory_terminal.h"

template <class App = framework::TProgram>
struct Harness {
    platform::MemoryTerminal term;
    std::unique_ptr<App> app;

    explicit Harness(int width = 80, int height = 25,
                     platform::ScreenMode mode = platform::ScreenMode::Color)
        : term(width, height, mode) {
        app = std::make_unique<App>(term);
        if constexpr (std::is_same_v<App, framework::TProgram>) app->initScreen();
    }

    // Runs the event loop until the script is used up; true when it ended by quit.
    bool run() {
        try {
            app->run();
            return true;
        } catch (const platform::InputExhausted&) {
            return false;
        }
    }

    // Runs any code that enters modal loops (execView, message boxes ...) until it
    // returns or the script is used up; true when it returned.
    bool runModal(const std::function<void()>& body) {
        try {
            body();
            return true;
        } catch (const platform::InputExhausted&) {
            return false;
        }
    }

    // The screen as the user sees it now (after the next flush).
    void flush() { app->flushScreen(); }
};
