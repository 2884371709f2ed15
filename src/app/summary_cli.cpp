#include "app/summary_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pilot/path_utils.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "summary/summary_report.h"

using namespace pilot;
using namespace summary;

namespace app {

namespace {

SummaryCliResult Failure(const std::string& text) {
    return {1, "", "talven: " + text + "\n"};
}

// The file the argument names, as the interactive start takes its argument:
// the name itself, else the name with ".PLT".
std::string PilotFileArgument(const std::string& path) {
    if (!FileExists(path) && FileExists(path + ".PLT")) return path + ".PLT";
    return path;
}

}  // namespace

SummaryCliResult SummaryCliOutput(const std::string& path) {
    if (path.empty()) return Failure("no pilot file named");
    const std::string name = PilotFileArgument(path);
    TPilotRecord pilot{};
    // Only read: a pilot file that may not be written still has a report.
    const LoadOutcome loaded = readPilotFile(name, pilot);
    switch (loaded.status) {
        case LoadStatus::Loaded:
            break;
        case LoadStatus::NotFound:
            return Failure(path + ": No such file or directory");
        case LoadStatus::WrongSize:
            return Failure(loaded.path + ": not a pilot file (it is not " +
                           std::to_string(kPilotRecordSize) + " bytes long)");
        case LoadStatus::CannotOpen:
            return Failure("cannot open " + loaded.path + ": " + loaded.reason);
        case LoadStatus::ReadFailed:
            return Failure("cannot read " + loaded.path + ": " + loaded.reason);
    }
    return {0, SummaryText(BuildSummaryReport(pilot, loaded.path)), ""};
}

int RunSummaryCli(const char* path) {
    SummaryCliResult result = SummaryCliOutput(path != nullptr ? path : "");
    if (result.code == 0) {
        errno = 0;
        const bool written =
            std::fwrite(result.out.data(), 1, result.out.size(), stdout) == result.out.size() &&
            std::fflush(stdout) == 0;
        if (!written) {
            const int err = errno != 0 ? errno : EIO;
            result = Failure(std::string("cannot write the summary: ") + std::strerror(err));
        }
    }
    if (!result.err.empty()) std::fputs(result.err.c_str(), stderr);
    return result.code;
}

}  // namespace app
