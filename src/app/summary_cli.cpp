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

std::vector<std::string> ForTerminal(std::vector<std::string> lines) {
    for (std::string& line : lines)
        std::replace_if(
            line.begin(), line.end(),
            [](char c) { return TerminalControl(static_cast<unsigned char>(c)); }, '?');
    return lines;
}

}  // namespace

SummaryCliResult SummaryCliOutput(const std::string& path, bool toTerminal) {
    // Only read: a pilot file that may not be written still has a report.
    const TPilotArgument a = LoadPilotArgument(path, TPilotAccess::Read);
    if (!a.loaded) return {1, "", "talven: " + a.error + "\n"};
    std::vector<std::string> lines = summary::BuildSummaryReport(a.pilot, a.path);
    if (toTerminal) lines = ForTerminal(std::move(lines));
    return {0, summary::SummaryText(lines), ""};
}

}  // namespace app
