/*
 * Makes the career report of one pilot file for a command-line run: the file is loaded, then the
 * report goes to one string or the reason for failure to another. For a terminal the report is
 * taken as separate lines, so that control bytes can be replaced before the lines are joined.
 */
#include "app/summary_cli.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/pilot_argument.h"
#include "summary/summary_report.h"

namespace app {

namespace {

bool TerminalControl(unsigned char b) {
    return b < 0x20 || (b >= 0x7F && b <= 0x9F);
}

// Must run before SummaryText joins the lines: CR and LF are below 20h and would become "?" as
// well.
std::vector<std::string> ForTerminal(std::vector<std::string> lines) {
    for (std::string& line : lines)
        std::replace_if(
            line.begin(), line.end(),
            [](char c) { return TerminalControl(static_cast<unsigned char>(c)); }, '?');
    return lines;
}

}  // namespace

SummaryCliResult SummaryCliOutput(const std::string& path, bool toTerminal) {
    SummaryCliResult r;
    r.code = AppendSummaryCliOutput(path, toTerminal, r.out, r.err);
    return r;
}

int AppendSummaryCliOutput(const std::string& path, bool toTerminal, std::string& out,
                           std::string& err) {
    // Only read: a pilot file that may not be written still has a report.
    const TPilotArgument a = LoadPilotArgument(path, TPilotAccess::Read);
    if (!a.loaded) {
        err += "talven: " + a.error + "\n";
        return 1;
    }
    if (toTerminal)
        out += summary::SummaryText(ForTerminal(summary::BuildSummaryReport(a.pilot, a.path)));
    else
        summary::AppendSummaryText(out, a.pilot, a.path);
    return 0;
}

}  // namespace app
