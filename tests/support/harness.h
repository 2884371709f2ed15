// Runs framework code headless in the in-memory terminal.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "framework/program.h"
#include "support/memory_terminal.h"
#include "support/scripted_run.h"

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
    // For a program whose constructor takes more than the terminal.
    template <class... Args>
    Harness(int width, int height, platform::ScreenMode mode, std::in_place_t, Args&&... args)
        : term(width, height, mode) {
        app = std::make_unique<App>(term, std::forward<Args>(args)...);
    }
    ~Harness() { ExpectScriptUsed(term); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs the event loop; the test fails unless it ends by quit with the
    // script used up. True when it quit.
    bool run() {
        return RunScripted(term, ScriptEnd::Returns, [this] { app->run(); });
    }
    // Runs the event loop until the script runs out; the test fails if it quits.
    bool runUntilScriptEnds() {
        return !RunScripted(term, ScriptEnd::RunsOut, [this] { app->run(); });
    }

    // Runs code that enters modal loops (execView, message boxes ...); the test
    // fails unless it returns with the script used up. True when it returned.
    bool runModal(const std::function<void()>& body) {
        return RunScripted(term, ScriptEnd::Returns, body);
    }
    // The same, for code that is still waiting when the script runs out.
    bool runModalUntilScriptEnds(const std::function<void()>& body) {
        return !RunScripted(term, ScriptEnd::RunsOut, body);
    }

    // The screen as the user sees it now (after the next flush).
    void flush() { app->flushScreen(); }
};
