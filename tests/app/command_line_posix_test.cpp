// The command line's output where only a POSIX shell makes the case: a
// device that takes no byte, a closed standard output, a reader that leaves.
#include <gtest/gtest.h>

#include <string>

#include "support/app/cli_run.h"
#include "support/posix_files.h"
#include "support/sample_pilot.h"

namespace {

using test_support::RunCli;
using test_support::ScratchDir;

#ifdef TALVEN_BINARY

TEST(CommandLineProgram, AFullOrClosedStandardOutputIsAWriteError) {
    ScratchDir dir;
    const auto full = test_support::fullDevice(dir);
    if (!full) GTEST_SKIP() << "no device that takes no byte";
    const struct {
        std::string command, err;
    } cases[] = {
        {"talven --help >'" + *full + "'", "talven: write error: No space left on device\n"},
        {"talven --version >&-", "talven: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(CommandLineProgram, AReaderThatLeavesEndsTheOutputQuietly) {
    ScratchDir dir;
    const pilot::TPilotRecord sample = pilot::MakeSamplePilot();
    test_support::writeBytes(dir / "ROOKIE.PLT", {sample.bytes().begin(), sample.bytes().end()});
    // Far more than a pipe holds, so the program is still writing when head leaves.
    std::string command = "{ talven --summary";
    for (int i = 0; i < 40; ++i) command += " ROOKIE";
    command += "; echo $? >status; } | head -c 10 >/dev/null";
    const auto r = RunCli(dir, command);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test_support::ReadText(dir / "status"), "141\n");
}

#endif

}  // namespace
