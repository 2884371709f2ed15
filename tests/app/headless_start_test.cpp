// Commands that never open the screen start without the terminfo library.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/shell_run.h"

#ifdef TALVEN_BINARY

using test_support::RunShell;
using test_support::ScratchDir;

TEST(HeadlessStart, SummaryLoadsNoTerminalLibrary) {
    ScratchDir dir;
    std::filesystem::copy_file(TALVEN_SOURCE_DIR "/samples/ROOKIE.PLT", dir / "ROOKIE.PLT");
    // The dynamic loader names each library it opens on standard error.
    const auto run = RunShell(dir, "LD_DEBUG=libs talven --summary ROOKIE.PLT");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("ROOKIE"), std::string::npos);
    ASSERT_NE(run.err.find("libstdc++"), std::string::npos) << "the loader's names are seen";
    EXPECT_EQ(run.err.find("libtinfo"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("libncurses"), std::string::npos) << run.err;
}

#endif
