/*
 * Checks the summary command's output, error text and exit code, both through RunCaptured() and
 * through SummaryCliOutput(), which returns the three directly. The tests write pilot files into a
 * scratch folder and compare the output with a report built straight from the same record. Passing
 * true as the second argument asks for the form meant for a terminal.
 */
#include "app/summary_cli.h"

#include "app/headless_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "summary/summary_report.h"
#include "support/app/headless_capture.h"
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

TEST(SummaryCli, WritesTheWholeReportToStandardOutput) {
    ScratchDir dir;
    const TPilotRecord pilot = MakeSamplePilot();
    writeBytes(dir / "Rookie.plt", BytesOf(pilot));
    const std::string expected = SummaryText(BuildSummaryReport(pilot, "Rookie.plt"));
    // Stops at a report of 374 characters or fewer, as two nearly empty texts could also compare
    // equal below.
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
        // Must stop here when the line is missing: npos + 2 wraps round to 1 and the replacement
        // would hit the wrong place.
        ASSERT_NE(at, std::string::npos) << "byte for byte in a file";
        std::string onTerminal = inFile;
        // Skips the leading "\r\n" and swaps just the name line, so the comparison also proves
        // that the rest of the report is the same in both forms.
        onTerminal.replace(at + 2, c.inFile.size(), c.onTerminal);
        EXPECT_EQ(SummaryCliOutput(dir / c.file, true).out, onTerminal);
    }
}

TEST(SummaryCli, RefusedFilesGiveOneLineOnStandardError) {
    ScratchDir dir;
    // One byte either side of the record size, so a check for a minimum or a maximum alone would
    // let one of them through.
    writeBytes(dir / "short.plt", std::vector<std::uint8_t>(kPilotRecordSize - 1, 0));
    writeBytes(dir / "long.plt", std::vector<std::uint8_t>(kPilotRecordSize + 1, 0));
    ASSERT_TRUE(test_support::makeFolder(dir / "folder.plt", 0755));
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
        // Needed before the newline check: for an empty string both find() and size() - 1 give
        // npos, and that check would pass.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.rfind("talven: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_NE(SummaryCliOutput("").code, 0);
}

}  // namespace
