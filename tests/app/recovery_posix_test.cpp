// Recovery copies at an end from outside where only POSIX hosts make the
// case: the pilot's permission bits, a folder that takes no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/app/app_harness.h"
#include "support/app/ending_run.h"
#include "support/posix_files.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace platform;
using namespace test_support;

namespace {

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

}  // namespace
