#include <gtest/gtest.h>

#include "app/app_harness.h"
#include "framework/desktop.h"
#include "pilot/commands.h"
#include "pilot/sample_pilot.h"
#include "platform/keys.h"
#include "summary/summary_window.h"

using namespace platform;

namespace {

// The application with the sample pilot in memory, past the open dialog.
struct WithPilot : AppHarness {
    WithPilot() {
        term.key(kbEsc);
        term.then([this] {
            app->pilot = MakeSamplePilot();
            app->pilotFileName = "ROOKIE.PLT";
            app->state.pilotLoaded = true;
        });
        tick();
    }
};

}  // namespace

TEST(SummaryApp, SummaryWindowStatusKeysAndHint) {
    WithPilot h;
    h.term.key(altLetterCode('S'));
    h.term.then([&] {
        ASSERT_NE(FindSummaryWindow(h.app->deskTop), nullptr) << h.term.dump();
        std::string s = h.statusRow();
        EXPECT_NE(s.find("Alt-X Exit"), std::string::npos) << s;
        EXPECT_NE(s.find("F7:Print"), std::string::npos);
        EXPECT_NE(s.find("F8:Write to File"), std::string::npos);
        EXPECT_NE(s.find("F10:Menu"), std::string::npos);
        EXPECT_NE(s.find("Pilot file Summary"), std::string::npos);
        EXPECT_TRUE(h.term.contains("ROOKIE")) << h.term.dump();
    });
    h.term.key(kbF7);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Print Summary?")) << h.term.dump(); });
    h.term.key('n');
    h.term.key(kbF8);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("ROOKIE.SUM")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("Save Pilot File Summary"));
        EXPECT_NE(h.statusRow().find("Output Summary to disk file"), std::string::npos);
    });
    h.term.key(kbEsc);
    h.run();
    EXPECT_TRUE(h.app->saw(cmPrintSummary));
    EXPECT_TRUE(h.app->saw(cmWriteSummary));
}

TEST(SummaryApp, F7WhileTheSummaryItemIsHighlightedActsOnTheFrontWindowOrNothing) {
    {
        WithPilot h;
        h.term.keys({kbF10, kbRight, kbRight, kbRight, kbF7});
        h.term.then([&] {
            EXPECT_TRUE(h.app->saw(cmPrintSummary));
            EXPECT_FALSE(h.term.contains("Print Summary?")) << "no window: nothing happens";
        });
        h.run();
    }
    WithPilot h;
    h.term.key(altLetterCode('S'));
    h.term.keys({kbF10, kbRight, kbRight, kbRight, kbF7});
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Print Summary?")) << h.term.dump(); });
    h.term.key(kbEsc);
    h.run();
}
