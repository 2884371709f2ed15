// The summary on standard output where only POSIX hosts make the case: a
// pseudo terminal, permission bits, a device that takes no byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/cli_output.h"
#include "app/headless_commands.h"
#include "app/summary_cli.h"
#include "pilot/pilot_record.h"
#include "summary/summary_report.h"
#include "support/app/headless_capture.h"
#include "support/posix_files.h"
#include "support/record_bytes.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

using namespace pilot;
using namespace summary;
using namespace app;

namespace {

using test_support::BytesOf;
using test_support::Captured;
using test_support::RunCaptured;
using test_support::ScratchDir;
using test_support::writeBytes;

// What the command writes when standard output is a new pseudo-terminal in
// raw mode, read on its other side while it is written.
std::string RunOnTerminal(const std::string& path) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. On failure
    // the returned text matches no report, so the caller's comparison fails.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "(no pty)";
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    // Raw mode turns off output processing; otherwise the terminal layer could rewrite line ends
    // and the bytes read would differ from those written.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::string seen;
    // A pseudo-terminal holds a limited amount of unread output, so without a reader running
    // alongside, writing the report could block for good.
    std::thread reader([&] {
        char buf[4096];
        // Ends on 0 or on an error; Linux reports an error here once the other side is closed.
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;)
            seen.append(buf, std::size_t(n));
    });
    // The stream takes over the descriptor, so fclose() closes it too. That has to come before
    // join(), or the reader would wait for ever.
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
    // The arrow in the file name becomes byte 1Bh in the pilot's name, which would start a
    // clear-screen sequence; the terminal gets "?" in its place.
    EXPECT_NE(shown.find("\r\nLieutenant ?[2J\r\n"), std::string::npos);

    const Captured inFile = RunCaptured(dir, (dir / "\xE2\x86\x90[2J.PLT").c_str());
    EXPECT_NE(inFile.out.find("\r\nLieutenant \x1b[2J\r\n"), std::string::npos);
}

TEST(SummaryCli, AFileItMayNotReadIsRefusedWithTheReason) {
    ScratchDir dir;
    writeBytes(dir / "locked.plt", BytesOf(MakeSamplePilot()));
    ::chmod((dir / "locked.plt").c_str(), 0);
    // Root ignores permission bits, so the refusal shows up just for an unprivileged user. Code,
    // output and error come back joined by "|": "1||talven: ..." is code 1 with nothing on
    // standard output.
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
    // Run without privileges because root could open the file for writing as well, which would
    // hide a needless request for write access.
    const auto seen = test_support::runUnprivileged([&] {
        const SummaryCliResult r = SummaryCliOutput(dir / "ACE");
        return std::to_string(r.code) + "|" + r.out + "|" + r.err;
    });
    ASSERT_TRUE(seen.has_value()) << "could not drop privileges";
    // Asked for as "ACE", the file is reported under its name on disk, "ace.plt".
    EXPECT_EQ(*seen, "0|" + SummaryText(BuildSummaryReport(pilot, "ace.plt")) + "|");
}

TEST(SummaryCli, AFailedWriteToStandardOutputFails) {
    ScratchDir dir;
    const auto full = test_support::fullDevice(dir);
    if (!full) GTEST_SKIP() << "no device that takes no byte";
    writeBytes(dir / "rookie.plt", BytesOf(MakeSamplePilot()));
    // The third argument sends standard output to the full device, so the error text is the
    // system's own for a write without space.
    const Captured c = RunCaptured(dir, (dir / "rookie.plt").c_str(), full->c_str());
    EXPECT_NE(c.code, 0);
    EXPECT_EQ(c.err, "talven: write error: No space left on device\n");
}

}  // namespace
