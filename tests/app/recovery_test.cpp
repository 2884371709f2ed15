// The unsaved edits when the program must end without asking: kept in a
// recovery copy, said where, and told of when the pilot is opened again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/shell_quote.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/posix_files.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace platform;
using namespace test_support;

namespace {

std::vector<std::uint8_t> sampleBytes() {
    const pilot::TPilotRecord r = pilot::MakeSamplePilot();
    return {r.bytes().begin(), r.bytes().end()};
}

// Runs the program on the pilot file path until the script's end asks it to
// end; the farewell it leaves, or "(not ended)".
std::string runUntilEnded(AppHarness& h, EndReason reason, bool edited) {
    h.tick();
    h.term.then([&h, edited] {
        if (!edited) return;
        h.app->pilot.status = 2;
        h.app->state.pilotSaved = false;
    });
    h.term.key(altLetterCode('M'));  // a dialog is up when the end comes
    h.term.end(reason, 129);
    try {
        h.run();
    } catch (const TProgramEnded& ended) {
        return ended.end.reason == reason && ended.end.exitStatus == 129 ? ended.farewell
                                                                         : "(another end)";
    }
    return "(not ended)";
}

std::vector<std::uint8_t> edited() {
    pilot::TPilotRecord r = pilot::MakeSamplePilot();
    r.status = 2;
    return {r.bytes().begin(), r.bytes().end()};
}

TEST(Recovery, AnEndWithUnsavedEditsKeepsThemBesideThePilotAndSaysWhere) {
    const struct {
        EndReason reason;
        const char* name;
        const char* shown;  // on standard error: a control byte cannot reach the terminal
    } cases[] = {
        {EndReason::HangUp, "ROOKIE.PLT", "ROOKIE.PLT"},
        {EndReason::Terminate, "R\x1b[2J.PLT", "'R'$'\\033''[2J.PLT'"},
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

// The copy takes the mode the pilot had when it was opened, not the one
// another program gave its name meanwhile.
TEST(Recovery, TheCopyTakesTheModeThePilotHadWhenOpened) {
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    writeBytes(pilot, sampleBytes());
    ASSERT_EQ(::chmod(pilot.c_str(), 0640), 0);
    AppHarness h(pilot);
    h.term.then([&] { ::chmod(pilot.c_str(), 0777); });
    const mode_t mask = ::umask(0);
    const std::string farewell = runUntilEnded(h, EndReason::HangUp, true);
    ::umask(mask);
    EXPECT_NE(farewell.find("were kept in"), std::string::npos) << farewell;
    struct stat st {};
    ASSERT_EQ(::stat((pilot + ".save").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << std::oct << st.st_mode;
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

// The pilot's folder takes no new file; the copy goes to the state folder
// that the environment names.
TEST(Recovery, AFolderThatTakesNoFileSendsTheCopyToTheStateFolder) {
    const struct {
        const char* xdgStateHome;  // under the scratch folder; null: unset
        const char* copy;
    } cases[] = {
        {"xdg", "xdg/talven/ROOKIE.PLT.save"},
        {nullptr, "home/.local/state/talven/ROOKIE.PLT.save"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        for (const char* sub : {"pilots", "xdg", "home"}) ::mkdir((dir / sub).c_str(), 0777);
        ::chmod((dir / "xdg").c_str(), 0777);
        ::chmod((dir / "home").c_str(), 0777);
        const std::string pilot = dir / "pilots/ROOKIE.PLT";
        writeBytes(pilot, sampleBytes());
        ::chmod(pilot.c_str(), 0666);
        ::chmod((dir / "pilots").c_str(), 0555);
        const std::string copy = dir / c.copy;
        const auto farewell = runUnprivileged([&] {
            if (c.xdgStateHome)
                ::setenv("XDG_STATE_HOME", (dir / c.xdgStateHome).c_str(), 1);
            else
                ::unsetenv("XDG_STATE_HOME");
            ::setenv("HOME", (dir / "home").c_str(), 1);
            AppHarness h(pilot);
            return runUntilEnded(h, EndReason::HangUp, true);
        });
        ASSERT_TRUE(farewell) << c.copy;
        EXPECT_EQ(*farewell, "talven: the unsaved edits of ROOKIE.PLT were kept in " + copy + "\n");
        EXPECT_EQ(readBytes(copy), edited()) << c.copy;
        EXPECT_EQ(readBytes(pilot), sampleBytes());
        struct stat st {};
        ASSERT_EQ(::stat(std::filesystem::path(copy).parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.copy;
    }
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
    ::mkdir((dir / "pilots").c_str(), 0755);
    const std::string pilot = dir / "pilots/ROOKIE.PLT";
    writeBytes(pilot, sampleBytes());
    ::mkdir((dir / "state").c_str(), 0700);
    ::mkdir((dir / "state/talven").c_str(), 0700);
    const std::string copy = dir / "state/talven/ROOKIE.PLT.save";
    writeBytes(copy, edited());
    ASSERT_TRUE(setFileTime(pilot, 1'800'000'000));
    ASSERT_TRUE(setFileTime(copy, 1'800'000'600));
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    {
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
    if (old)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(readBytes(copy), edited());
}

}  // namespace
