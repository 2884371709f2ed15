// Runs code against the in-memory terminal's script and fails the test when
// the two did not end together as the test expected.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "support/memory_terminal.h"

// How a scripted run is meant to end: the code returns (the program quits, the
// modal code comes back) with every step taken, or the script runs out while
// the code still waits for input.
enum class ScriptEnd { Returns, RunsOut };

// True when the code returned.
inline bool RunScripted(platform::MemoryTerminal& term, ScriptEnd expected,
                        const std::function<void()>& body) {
    bool returned = true;
    try {
        body();
    } catch (const platform::InputExhausted&) {
        returned = false;
    }
    if (expected == ScriptEnd::Returns && !returned)
        ADD_FAILURE() << "the script ran out before the run ended (for a run that is meant to "
                         "outlast its script, use the UntilScriptEnds variant)\n"
                      << term.dump();
    if (expected == ScriptEnd::RunsOut && returned)
        ADD_FAILURE() << "the run ended before its script ran out\n" << term.dump();
    if (returned && !term.scriptEmpty()) {
        ADD_FAILURE() << "the run ended with " << term.describeScript() << "\n" << term.dump();
        term.clearScript();  // said once
    }
    return returned;
}

// Fails the test when steps were scripted that no run took.
inline void ExpectScriptUsed(platform::MemoryTerminal& term) {
    if (!term.scriptEmpty()) ADD_FAILURE() << "never run: " << term.describeScript();
}
