// A run of the program ended from outside (a hang-up, a terminate, a
// closed console window) on a pilot with or without unsaved edits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "platform/keys.h"
#include "support/app/app_harness.h"
#include "support/sample_pilot.h"

namespace test_support {

inline std::vector<std::uint8_t> sampleBytes() {
    const pilot::TPilotRecord r = pilot::MakeSamplePilot();
    return {r.bytes().begin(), r.bytes().end()};
}

// Runs the program on the pilot file path until the script's end asks it to
// end; the farewell it leaves, or "(not ended)".
inline std::string runUntilEnded(AppHarness& h, platform::EndReason reason, bool edited) {
    h.tick();
    h.term.then([&h, edited] {
        if (!edited) return;
        h.app->pilot.status = 2;
        h.app->state.pilotSaved = false;
    });
    h.term.key(platform::altLetterCode('M'));  // a dialog is up when the end comes
    h.term.end(reason, 129);
    try {
        h.run();
    } catch (const framework::TProgramEnded& ended) {
        return ended.end.reason == reason && ended.end.exitStatus == 129 ? ended.farewell
                                                                         : "(another end)";
    }
    return "(not ended)";
}

inline std::vector<std::uint8_t> edited() {
    pilot::TPilotRecord r = pilot::MakeSamplePilot();
    r.status = 2;
    return {r.bytes().begin(), r.bytes().end()};
}

}  // namespace test_support
