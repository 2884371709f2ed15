#include "app/summary_cli.h"

#include "app/pilot_argument.h"
#include "summary/summary_report.h"

namespace app {

SummaryCliResult SummaryCliOutput(const std::string& path) {
    // Only read: a pilot file that may not be written still has a report.
    const TPilotArgument a = LoadPilotArgument(path, TPilotAccess::Read);
    if (!a.loaded) return {1, "", "talven: " + a.error + "\n"};
    return {0, summary::SummaryText(summary::BuildSummaryReport(a.pilot, a.path)), ""};
}

}  // namespace app
