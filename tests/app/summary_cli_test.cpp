#include "app/summary_cli.h"

#include "app/headless_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "platform/file_test_support.h"
#include "summary/summary_report.h"
#include "support/sample_pilot.h"

using namespace pilot;
using namespace summary;
using namespace app;

namespace {

using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

std::vector<std::uint8_t> BytesOf(const TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

struct Captured {
    int code = 0;
    std::string out, err;
};

// Runs the command with standard output and error sent to files (standard
// output to outDevice instead when one is named).
Captured RunCaptured(const ScratchDir& dir, const char* path, const char* outDevice = nullptr) {
    const std::string outName = outDevice ? outDevice : dir / "stdout", errName = dir / "stderr";
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    const int outFd = ::open(outName.c_str(), O_WRONLY | O_CREAT | (outDevice ? 0 : O_TRUNC), 0644);
    const int errFd = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    Captured c;
    app::TCliOutput output(stdout);
    c.code = output.finish(app::RunHeadless({app::TCliCommand::Summary, {}, {path}}, output));
    std::fflush(stdout);
    std::fflush(stderr);
    std::clearerr(stdout);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    for (int fd : {savedOut, savedErr, outFd, errFd}) ::close(fd);
    const auto out = outDevice ? std::vector<std::uint8_t>{} : readBytes(outName);
    const auto err = readBytes(errName);
    c.out.assign(out.begin(), out.end());
    c.err.assign(err.begin(), err.end());
    return c;
}

TEST(SummaryCli, WritesTheWholeReportToStandardOutput) {
    ScratchDir dir;
    const TPilotRecord pilot = MakeSamplePilot();
    writeBytes(dir / "Rookie.plt", BytesOf(pilot));
    const std::string expected = SummaryText(BuildSummaryReport(pilot, "Rookie.plt"));
    ASSERT_EQ(expected.size() > std::size_t{187} * 2, true);

    const Captured c = RunCaptured(dir, (dir / "Rookie.plt").c_str());
    EXPECT_EQ(c.code, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(c.out, expected);
    EXPECT_NE(c.out.find("\r\nLieutenant ROOKIE\r\n"), std::string::npos);

    // The name as the interactive start takes it: any case, ".PLT" optional.
    EXPECT_EQ(SummaryCliOutput(dir / "ROOKIE").out, expected);
    EXPECT_EQ(SummaryCliOutput(dir / "rookie.PLT").out, expected);
}

TEST(SummaryCli, RefusedFilesGiveOneLineOnStandardError) {
    ScratchDir dir;
    writeBytes(dir / "short.plt", std::vector<std::uint8_t>(kPilotRecordSize - 1, 0));
    writeBytes(dir / "long.plt", std::vector<std::uint8_t>(kPilotRecordSize + 1, 0));
    ::mkdir((dir / "folder.plt").c_str(), 0755);
    const struct {
        std::string name, mentions;
    } cases[] = {
        {"missing.plt", "No such file or directory"},
        {"short.plt", "not a pilot file"},
        {"long.plt", "not a pilot file"},
        {"folder.plt", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Captured r = RunCaptured(dir, (dir / c.name).c_str());
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.rfind("talven: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_NE(SummaryCliOutput("").code, 0);
}

TEST(SummaryCli, AFileItMayNotReadIsRefusedWithTheReason) {
    ScratchDir dir;
    writeBytes(dir / "locked.plt", BytesOf(MakeSamplePilot()));
    ::chmod((dir / "locked.plt").c_str(), 0);
    const auto seen = test_support::runUnprivileged([&] {
        const SummaryCliResult r = SummaryCliOutput(dir / "locked.plt");
        return std::to_string(r.code) + "|" + r.out + "|" + r.err;
    });
    ASSERT_TRUE(seen.has_value()) << "could not drop privileges";
    EXPECT_EQ(*seen, "1||talven: cannot open " + (dir / "locked.plt") + ": Permission denied\n");
}

TEST(SummaryCli, AReadOnlyFileHasItsReport) {
    ScratchDir dir;
    const TPilotRecord pilot = MakeSamplePilot();
    writeBytes(dir / "ace.plt", BytesOf(pilot));
    ::chmod((dir / "ace.plt").c_str(), 0444);
    const auto seen = test_support::runUnprivileged([&] {
        const SummaryCliResult r = SummaryCliOutput(dir / "ACE");
        return std::to_string(r.code) + "|" + r.out + "|" + r.err;
    });
    ASSERT_TRUE(seen.has_value()) << "could not drop privileges";
    EXPECT_EQ(*seen, "0|" + SummaryText(BuildSummaryReport(pilot, "ace.plt")) + "|");
}

TEST(SummaryCli, AFailedWriteToStandardOutputFails) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    writeBytes(dir / "rookie.plt", BytesOf(MakeSamplePilot()));
    const Captured c = RunCaptured(dir, (dir / "rookie.plt").c_str(), "/dev/full");
    EXPECT_NE(c.code, 0);
    EXPECT_EQ(c.err, "talven: write error: No space left on device\n");
}

}  // namespace
