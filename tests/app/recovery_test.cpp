// The unsaved edits when the program must end without asking: kept in a
// recovery copy, said where, and told of when the pilot is opened again.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/shell_quote.h"
#include "support/app/app_harness.h"
#include "support/app/ending_run.h"
#include "support/environment.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace platform;
using namespace test_support;

namespace {

TEST(Recovery, AnEndWithUnsavedEditsKeepsThemBesideThePilotAndSaysWhere) {
    const struct {
        EndReason reason;
        const char* name;
        const char* shown;  // on standard error: a control byte cannot reach the terminal
    } cases[] = {
        {EndReason::HangUp, "ROOKIE.PLT", "ROOKIE.PLT"},
#ifndef _WIN32  // no name there holds a control byte
        {EndReason::Terminate, "R\x1b[2J.PLT", "'R'$'\\033''[2J.PLT'"},
#endif
        {EndReason::Close, "ROOKIE.PLT", "ROOKIE.PLT"},  // the console window closed
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string pilot = dir / c.name;
        writeBytes(pilot, sampleBytes());
        AppHarness h(pilot);
        EXPECT_EQ(runUntilEnded(h, c.reason, true), "talven: the unsaved edits of " +
                                                        std::string(c.shown) + " were kept in " +
                                                        shellQuoted(pilot + ".save") + "\n");
        EXPECT_EQ(readBytes(pilot + ".save"), edited());
        EXPECT_EQ(readBytes(pilot), sampleBytes());
    }
}

TEST(Recovery, AnEndWithoutEditsKeepsNothing) {
    ScratchDir dir;
    writeBytes(dir / "ROOKIE.PLT", sampleBytes());
    AppHarness h(dir / "ROOKIE.PLT");
    EXPECT_EQ(runUntilEnded(h, EndReason::Terminate, false), "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
}

// "No" at the quit prompt throws the edits away: an end that comes while the
// closing About box is up keeps nothing, where "Yes" that failed still keeps.
TEST(Recovery, NoAtTheQuitPromptLeavesNothingToKeep) {
    ScratchDir dir;
    writeBytes(dir / "ROOKIE.PLT", sampleBytes());
    AppHarness h(dir / "ROOKIE.PLT");
    h.tick();
    h.term.then([&h] {
        h.app->pilot.status = 2;
        h.app->state.pilotSaved = false;
    });
    h.term.key(altLetterCode('X'));
    h.term.key('n');
    ASSERT_TRUE(h.run());
    h.term.end(EndReason::HangUp, 129);
    std::string farewell = "(not ended)";
    try {
        h.app->shutDown();
    } catch (const TProgramEnded& ended) {
        farewell = ended.farewell;
    }
    EXPECT_EQ(farewell, "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
    EXPECT_EQ(readBytes(dir / "ROOKIE.PLT"), sampleBytes());
}

TEST(Recovery, APilotOpenedWithANewerCopyBesideItTellsOfIt) {
    UtcZone utc;
    for (bool newer : {true, false}) {
        ScratchDir dir;
        const std::string pilot = dir / "ROOKIE.PLT";
        writeBytes(pilot, sampleBytes());
        writeBytes(pilot + ".save", edited());
        const std::time_t pilotTime = 1'800'000'000;  // 2027-01-15 08:00 UTC
        const std::time_t copyTime = newer ? pilotTime + 600 : pilotTime - 600;
        ASSERT_TRUE(setFileTime(pilot, pilotTime));
        ASSERT_TRUE(setFileTime(pilot + ".save", copyTime));

        AppHarness h(pilot);
        h.tick();
        h.term.then([&] {
            EXPECT_TRUE(h.app->state.pilotLoaded);
            EXPECT_EQ(h.term.contains("Information"), newer) << h.term.dump();
            if (newer) {
                EXPECT_TRUE(h.term.contains("Unsaved edits of ROOKIE.PLT from")) << h.term.dump();
                EXPECT_TRUE(h.term.contains("2027-01-15 08:10")) << h.term.dump();
                EXPECT_TRUE(h.term.contains("ROOKIE.PLT.save.")) << h.term.dump();
            }
        });
        h.runUntilScriptEnds();
        EXPECT_EQ(readBytes(pilot), sampleBytes()) << "nothing is loaded from the copy";
        EXPECT_EQ(h.app->pilot.status, pilot::MakeSamplePilot().status);
    }
}

// A copy that went to the state folder is told of too when the pilot is
// opened again.
TEST(Recovery, ACopyInTheStateFolderIsToldOfWhenThePilotIsOpened) {
    UtcZone utc;
    ScratchDir dir;
    ASSERT_TRUE(makeFolder(dir / "pilots", 0755));
    const std::string pilot = dir / "pilots/ROOKIE.PLT";
    writeBytes(pilot, sampleBytes());
    ASSERT_TRUE(makeFolder(dir / "state", 0700));
    ASSERT_TRUE(makeFolder(dir / "state/talven", 0700));
    const std::string copy = dir / "state/talven/ROOKIE.PLT.save";
    writeBytes(copy, edited());
    ASSERT_TRUE(setFileTime(pilot, 1'800'000'000));
    ASSERT_TRUE(setFileTime(copy, 1'800'000'600));
    {
#ifdef _WIN32
        const ScopedEnv state("LOCALAPPDATA", dir / "state");  // the state folder's home there
#else
        const ScopedEnv state("XDG_STATE_HOME", dir / "state");
#endif
        AppHarness h(pilot);
        h.tick();
        h.term.then([&] {
            EXPECT_TRUE(h.app->state.pilotLoaded);
            EXPECT_TRUE(h.term.contains("Information")) << h.term.dump();
            EXPECT_TRUE(h.term.contains("Unsaved edits of ROOKIE.PLT from")) << h.term.dump();
            EXPECT_TRUE(h.term.contains("2027-01-15 08:10")) << h.term.dump();
        });
        h.runUntilScriptEnds();
    }
    EXPECT_EQ(readBytes(copy), edited());
}

}  // namespace
