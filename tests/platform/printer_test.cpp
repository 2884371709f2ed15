/*
 * Runs printLines against small shell scripts named lp or lpr, written into a scratch directory
 * that is passed as the search path, so no real printer is involved. A script saves what it reads
 * on standard input to a file, which the test then compares byte for byte. The remaining cases
 * check the returned message when no command is found, one cannot start, one exits with an error
 * or one stops reading. Success is std::nullopt.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

using test_support::readBytes;
using test_support::ScratchDir;

class Printer : public ::testing::Test {
  protected:
    ScratchDir dir;

    // A stand-in print command called name in directory sub, running body.
    void command(const std::string& sub, const std::string& name, const std::string& body) {
        std::filesystem::create_directories(dir / sub);
        const std::string path = dir / (sub + "/" + name);
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
    std::string recorded(const std::string& file) const {
        const auto bytes = readBytes(dir / file);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(Printer, SendsEveryLineWithCrLfToLp) {
    command("bin", "lp", "echo noise; echo more noise >&2; cat > '" + (dir / "job") + "'");
    // The empty line must still give a bare CR LF, the spaces must survive, and the two bytes
    // above ASCII must arrive unconverted.
    const std::vector<std::string> lines{"Lieutenant ROOKIE", "", "  trailing  ", "\x8e\xcd"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto error = platform::printLines(lines, (dir / "none") + ":" + (dir / "bin"));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(recorded("job"), "Lieutenant ROOKIE\r\n\r\n  trailing  \r\n\x8e\xcd\r\n");
    EXPECT_EQ(out.find("noise"), std::string::npos);
    EXPECT_EQ(err.find("noise"), std::string::npos);
}

TEST_F(Printer, PrefersLpAnywhereOnThePathOverLpr) {
    command("a", "lpr", "cat > '" + (dir / "by-lpr") + "'");
    command("b", "lp", "cat > '" + (dir / "by-lp") + "'");
    command("c", "lp", "exit 0");  // not executable: skipped
    ::chmod((dir / "c/lp").c_str(), 0644);
    const std::vector<std::string> lines{"x"};
    // The lpr in a comes before the lp in b, yet lp must win; the lp in c is passed over for lack
    // of execute permission.
    EXPECT_EQ(platform::printLines(lines, (dir / "c") + ":" + (dir / "a") + ":" + (dir / "b")),
              std::nullopt);
    EXPECT_EQ(recorded("by-lp"), "x\r\n");
    EXPECT_TRUE(readBytes(dir / "by-lpr").empty());

    EXPECT_EQ(platform::printLines(lines, (dir / "c") + ":" + (dir / "a")), std::nullopt);
    EXPECT_EQ(recorded("by-lpr"), "x\r\n");
}

TEST_F(Printer, ReportsMissingOrFailingCommands) {
    const std::vector<std::string> lines{"x"};
    EXPECT_EQ(platform::printLines(lines, dir / "empty"),
              "No print command (lp or lpr) was found.");

    // Reading all input first keeps the write from failing, so the exit status is what gets
    // reported.
    command("fails", "lp", "cat > /dev/null; exit 3");
    EXPECT_EQ(platform::printLines(lines, dir / "fails"),
              "Printing failed: lp ended with exit status 3.");

    command("broken", "lpr", "");
    // Rewriting the file keeps the execute permission that command gave it but drops the #! line.
    std::ofstream(dir / "broken/lpr") << "not a script";  // executable, but no valid program
    const auto broken = platform::printLines(lines, dir / "broken");
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->rfind("Cannot start lpr: ", 0), 0u) << *broken;
}

TEST_F(Printer, CommandThatStopsReadingDoesNotEndTheProgram) {
    command("bin", "lp", "exit 0");
    // 20000 lines of 78 characters plus CR LF are 1,600,000 bytes, so the write must meet the
    // closed pipe. An unhandled SIGPIPE would kill the test process here.
    const std::vector<std::string> lines(20000, std::string(78, '-'));  // more than a pipe holds
    EXPECT_EQ(platform::printLines(lines, dir / "bin"), "Printing failed: Broken pipe.");
}

}  // namespace
