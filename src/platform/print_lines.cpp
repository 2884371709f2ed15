// A print job run to its end, for callers without an event loop.
#include "platform/printer.h"

namespace platform {

std::optional<std::string> printLines(std::span<const std::string> lines,
                                      std::string_view searchPath) {
    std::string error;
    auto job = PrintJob::start(lines, searchPath, error);
    if (!job) return error;
    while (!job->step()) waitForWake(job->watched(), -1);
    return job->failure();
}

std::optional<std::string> printLines(std::span<const std::string> lines) {
    return printLines(lines, printSearchPath());
}

}  // namespace platform
