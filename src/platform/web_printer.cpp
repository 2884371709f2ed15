// Printing in the web page: the lines go into the page's print-only element
// and the browser's print dialog takes them from there. The page learns
// nothing of what the user does in that dialog, so the job has ended once the
// dialog was shown.
#include <emscripten.h>

#include "platform/printer.h"

EM_JS(int, talven_print_text, (const char* text, int length),
      { return Module.talvenPage.print(text, length); });

namespace platform {
namespace {

class BrowserPrintJob final : public PrintJob {
  public:
    std::vector<WakeSource> watched() const override { return {}; }
    bool step() override { return true; }
    bool ended() const override { return true; }
    void stop(Stop) override {}
    std::optional<std::string> failure() const override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<PrintJob> PrintJob::start(std::span<const std::string> lines, std::string_view,
                                          std::string& error) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    if (!talven_print_text(text.data(), static_cast<int>(text.size()))) {
        error = "This browser cannot print the page.";
        return nullptr;
    }
    return std::make_unique<BrowserPrintJob>();
}

// The page needs no print command.
std::string printSearchPath() {
    return {};
}

std::optional<std::string> findOnPath(std::string_view, std::string_view) {
    return std::nullopt;
}

}  // namespace platform
