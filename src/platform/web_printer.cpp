// Printing in the web page: the lines go into the page's print-only element
// and the browser's print dialog takes them from there. The page learns
// nothing of what the user does in that dialog, so the job has ended once the
// dialog was shown.
#include <emscripten.h>

#include "platform/printer.h"

EM_JS(int, talven_print_text, (const char* text, int length),
      { return Module.talvenPage.print(text, length); });

namespace platform {

class PrintJob::ChildWatch {};

std::unique_ptr<PrintJob> PrintJob::start(std::span<const std::string> lines, std::string_view,
                                          std::string& error) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    if (!talven_print_text(text.data(), int(text.size()))) {
        error = "This browser cannot print the page.";
        return nullptr;
    }
    auto job = std::make_unique<PrintJob>(Started{}, nullptr, 0, "", "", -1);
    job->ended_ = true;
    return job;
}

PrintJob::PrintJob(Started, std::unique_ptr<ChildWatch> watch, pid_t pid, std::string name,
                   std::string data, int input)
    : watch_(std::move(watch)),
      pid_(pid),
      name_(std::move(name)),
      data_(std::move(data)),
      input_(input) {}

PrintJob::~PrintJob() = default;

std::vector<WatchedFd> PrintJob::watched() const {
    return {};
}

bool PrintJob::step() {
    return true;
}

void PrintJob::signal(int) const {}

std::optional<std::string> PrintJob::failure() const {
    return std::nullopt;
}

std::optional<std::string> printLines(std::span<const std::string> lines, std::string_view path) {
    std::string error;
    if (!PrintJob::start(lines, path, error)) return error;
    return std::nullopt;
}

std::optional<std::string> printLines(std::span<const std::string> lines) {
    return printLines(lines, printSearchPath());
}

std::string printSearchPath() {
    return {};
}

std::optional<std::string> findOnPath(std::string_view, std::string_view) {
    return std::nullopt;
}

}  // namespace platform
