// The terminal window's title follows the pilot in memory.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/app/app_harness.h"
#include "support/temp_folder.h"

using namespace platform;

TEST(Title, NamesThePilotMarksEditsAndGoesOutOnlyWhenItChanges) {
    const test_support::ScratchDir dir;
    AppHarness h;
    h.term.key(kbEsc);  // no pilot: the open dialog is cancelled
    h.term.then([&] {
        EXPECT_EQ(h.term.titles(), std::vector<std::string>{"TALVEN"});
        h.app->pilot = pilot::MakeSamplePilot();
        h.app->pilotFileName = dir / "pilots/ROOKIE.PLT";
        h.app->state.pilotLoaded = true;
    });
    h.tick();
    h.tick();
    h.term.key(altLetterCode('M'));  // Medals: the first one awarded or revoked
    h.term.keys({' ', kbEnter});
    h.term.then([&] { ASSERT_FALSE(h.app->state.pilotSaved); });
    h.tick();
    h.term.then([&] { h.app->state.pilotSaved = true; });  // as after a save
    h.tick();
    h.term.then([&] { h.app->state.pilotLoaded = false; });
    h.tick();
    h.term.key(altLetterCode('X'));
    h.run();
    const std::vector<std::string> want = {"TALVEN", "ROOKIE.PLT - TALVEN", "*ROOKIE.PLT - TALVEN",
                                           "ROOKIE.PLT - TALVEN", "TALVEN"};
    EXPECT_EQ(h.term.titles(), want);
}
