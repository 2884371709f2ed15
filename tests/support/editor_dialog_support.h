// Running the record editors headless: a loaded pilot state, a session with
// its own screen and input script, the dialog that is open, and a readable
// list of the bytes in which two records differ.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "framework/desktop.h"
#include "framework/dialog.h"
#include "pilot/pilot_state.h"
#include "support/harness.h"

using EditorFn = std::function<void(framework::TProgram&, pilot::TPilotState&)>;

inline pilot::TPilotState LoadedState(const pilot::TPilotRecord& record, bool saved = true) {
    pilot::TPilotState s;
    s.pilot = record;
    s.pilotLoaded = true;
    s.pilotSaved = saved;
    return s;
}

struct EditorSession {
    Harness<> h;

    // Runs the editor until it returns (true) or the script runs out (false).
    bool run(const EditorFn& editor, pilot::TPilotState& state) {
        return h.runModal([&] { editor(*h.app, state); });
    }
    // The dialog on top of the desktop, while the editor runs.
    framework::TDialog* dialog() const {
        return dynamic_cast<framework::TDialog*>(h.app->deskTop->current);
    }
    // Adds a click on the first place where text shows on the screen at that moment.
    void clickOn(const std::string& text) {
        h.term.then([this, text] {
            const auto [row, column] = h.term.find(text);
            ASSERT_GE(row, 0) << text << " not on the screen\n" << h.term.dump();
            h.term.click(column + 1, row);
        });
    }
};

// "" when equal, else the first differing offsets with both values.
inline std::string Differences(const pilot::TPilotRecord& got, const pilot::TPilotRecord& want) {
    std::string out;
    int shown = 0;
    for (std::size_t at = 0; at < pilot::kPilotRecordSize && shown < 8; ++at) {
        if (got.bytes()[at] == want.bytes()[at]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "0x%03zX: got %02X want %02X; ", at, got.bytes()[at],
                      want.bytes()[at]);
        out += line;
        ++shown;
    }
    return out;
}
