#include "app/headless_commands.h"

#include "app/summary_cli.h"

namespace app {

namespace {

int RunSummaries(const std::vector<std::string>& pilots, TCliOutput& out) {
    int code = 0;
    for (const std::string& name : pilots) {
        const SummaryCliResult r = SummaryCliOutput(name);
        if (r.code != 0) {
            std::fputs(r.err.c_str(), stderr);
            code = 1;
        } else if (!out.write(r.out)) {
            break;
        }
    }
    return code;
}

}  // namespace

int RunHeadless(const TCliOptions& options, TCliOutput& out) {
    switch (options.command) {
        case TCliCommand::Summary:
            return RunSummaries(options.pilots, out);
        default:
            ReportError("this command is not available yet");
            return 1;
    }
}

}  // namespace app
