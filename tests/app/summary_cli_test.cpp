#include "app/summary_cli.h"

#include "app/headless_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "pilot/pilot_record.h"
#include "summary/summary_report.h"
#include "support/posix_files.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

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

// The report is code page 437, where the PC's glyphs for the control bytes
// and the letters at 80h..9Fh are bytes a terminal acts on. A file keeps
// them; a terminal is shown "?" for each.
TEST(SummaryCli, ATerminalGetsNoByteOfTheNameThatItWouldActOn) {
    ScratchDir dir;
    const TPilotRecord pilot = MakeSamplePilot();
    const struct {
        const char* file;
        std::string inFile, onTerminal;  // the line after the rule: rank and name
    } cases[] = {
        {"Rookie.plt", "Lieutenant ROOKIE", "Lieutenant ROOKIE"},
        {"\xE2\x86\x90[2J.PLT", "Lieutenant \x1b[2J", "Lieutenant ?[2J"},  // "←[2J"
        {"\xE2\x86\x90]0;x\xE2\x80\xA2.PLT", "Lieutenant \x1b]0;X\x07", "Lieutenant ?]0;X?"},
        {"a\xE2\x99\xAA\xE2\x97\x99z.PLT", "Lieutenant A\r\nZ", "Lieutenant A??Z"},  // "♪◙"
        {"\xE2\x8C\x82.PLT", "Lieutenant \x7f", "Lieutenant ?"},                     // "⌂"
        {"\xC3\x89l\xC3\xA8ve.PLT", "Lieutenant \x90L\x8aVE", "Lieutenant ?L?VE"},   // "Élève"
        {"\xE2\x94\xAC\xC2\xA2"
         "2J.PLT",
         "Lieutenant \xC2\x9B"
         "2J",
         "Lieutenant \xC2?2J"},                                                      // "┬¢2J"
        {"\xC3\xA1\xE2\x96\x91.PLT", "Lieutenant \xA0\xB0", "Lieutenant \xA0\xB0"},  // "á░"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(dir / c.file, BytesOf(pilot));
        const std::string inFile = SummaryCliOutput(dir / c.file).out;
        EXPECT_EQ(inFile, SummaryText(BuildSummaryReport(pilot, c.file)));
        const std::size_t at = inFile.find("\r\n" + c.inFile + "\r\n");
        ASSERT_NE(at, std::string::npos) << "byte for byte in a file";
        std::string onTerminal = inFile;
        onTerminal.replace(at + 2, c.inFile.size(), c.onTerminal);
        EXPECT_EQ(SummaryCliOutput(dir / c.file, true).out, onTerminal);
    }
}

// What the command writes when standard output is a new pseudo-terminal in
// raw mode, read on its other side while it is written.
std::string RunOnTerminal(const std::string& path) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "(no pty)";
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::string seen;
    std::thread reader([&] {
        char buf[4096];
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;)
            seen.append(buf, std::size_t(n));
    });
    std::FILE* to = ::fdopen(slave, "w");
    app::TCliOutput output(to);
    EXPECT_TRUE(output.terminal());
    output.finish(app::RunHeadless({app::TCliCommand::Summary, {}, {path}}, output));
    std::fclose(to);  // the reader gets what is left, then the end
    reader.join();
    ::close(master);
    return seen;
}

TEST(SummaryCli, StandardOutputOnATerminalGetsTheReportMadeSafe) {
    ScratchDir dir;
    const TPilotRecord pilot = MakeSamplePilot();
    writeBytes(dir / "\xE2\x86\x90[2J.PLT", BytesOf(pilot));  // "←[2J"
    const std::string shown = RunOnTerminal(dir / "\xE2\x86\x90[2J.PLT");
    EXPECT_EQ(shown, SummaryCliOutput(dir / "\xE2\x86\x90[2J.PLT", true).out);
    EXPECT_NE(shown.find("\r\nLieutenant ?[2J\r\n"), std::string::npos);

    const Captured inFile = RunCaptured(dir, (dir / "\xE2\x86\x90[2J.PLT").c_str());
    EXPECT_NE(inFile.out.find("\r\nLieutenant \x1b[2J\r\n"), std::string::npos);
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
    ScratchDir dir;
    const auto full = test_support::fullDevice(dir);
    if (!full) GTEST_SKIP() << "no device that takes no byte";
    writeBytes(dir / "rookie.plt", BytesOf(MakeSamplePilot()));
    const Captured c = RunCaptured(dir, (dir / "rookie.plt").c_str(), full->c_str());
    EXPECT_NE(c.code, 0);
    EXPECT_EQ(c.err, "talven: write error: No space left on device\n");
}

}  // namespace
