// Printing on Windows: the lines go to the default printer through the
// spooler, on a thread of their own, so that the event loop keeps running and
// Cancel can stop the job.
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "platform/windows_text.h"

namespace platform {
namespace {

using windows_text::reasonOf;
using windows_text::utf8;

std::string jobText(std::span<const std::string> lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::atomic<bool> gJobRunning{false};

class SpoolerPrintJob final : public PrintJob {
  public:
    SpoolerPrintJob(HANDLE printer, std::string name, std::string data)
        : printer_(printer),
          name_(std::move(name)),
          data_(std::move(data)),
          done_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        worker_ = std::thread([this] { run(); });
    }
    ~SpoolerPrintJob() override {
        cancel_ = true;
        if (worker_.joinable()) worker_.join();
        ::CloseHandle(done_);
        ::ClosePrinter(printer_);
        gJobRunning = false;
    }
    SpoolerPrintJob(const SpoolerPrintJob&) = delete;
    SpoolerPrintJob& operator=(const SpoolerPrintJob&) = delete;

    std::vector<WakeSource> watched() const override {
        if (ended_) return {};
        return {WakeSource::signalled(done_)};
    }
    bool step() override {
        if (ended_) return true;
        if (::WaitForSingleObject(done_, 0) != WAIT_OBJECT_0) return false;
        worker_.join();
        ended_ = true;
        return true;
    }
    bool ended() const override { return ended_; }
    // A spooler job cannot be made to stop any harder than asked: the
    // thread leaves off between two writes either way.
    void stop(Stop) override { cancel_ = true; }
    std::optional<std::string> failure() const override { return failure_; }

  private:
    // The job, on the worker thread: written piece by piece, so that a
    // cancel is seen soon; a cancelled job is taken off the spooler.
    void run() {
        DOC_INFO_1W doc{};
        wchar_t docName[] = L"TALVEN";
        wchar_t dataType[] = L"RAW";
        doc.pDocName = docName;
        doc.pDatatype = dataType;
        if (::StartDocPrinterW(printer_, 1, reinterpret_cast<BYTE*>(&doc)) == 0) {
            fail(::GetLastError());
        } else {
            ::StartPagePrinter(printer_);
            constexpr std::size_t kPiece = 4096;
            for (std::size_t sent = 0; sent < data_.size() && !failure_;) {
                if (cancel_) {
                    ::AbortPrinter(printer_);
                    failure_ = "Printing failed: the job was cancelled.";
                    break;
                }
                DWORD written = 0;
                const DWORD n = DWORD(std::min(kPiece, data_.size() - sent));
                if (!::WritePrinter(printer_, data_.data() + sent, n, &written) || written == 0)
                    fail(::GetLastError());
                sent += written;
            }
            if (!cancel_ || !failure_) {
                ::EndPagePrinter(printer_);
                if (!::EndDocPrinter(printer_) && !failure_) fail(::GetLastError());
            }
        }
        ::SetEvent(done_);
    }
    void fail(DWORD error) {
        failure_ = "Printing failed: " + name_ + ": " + reasonOf(error) + ".";
    }

    HANDLE printer_;
    std::string name_;
    std::string data_;
    HANDLE done_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::optional<std::string> failure_;  // written by the worker until done_ is set
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<PrintJob> PrintJob::start(std::span<const std::string> lines, std::string_view,
                                          std::string& error) {
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    std::vector<wchar_t> name(size ? size : 1);
    if (size == 0 || !::GetDefaultPrinterW(name.data(), &size)) {
        error = "No default printer is set up.";
        return nullptr;
    }
    const std::string shown = utf8(name.data());
    if (gJobRunning.exchange(true)) {
        error = "Cannot print to " + shown + ": a print job is running.";
        return nullptr;
    }
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(name.data(), &printer, nullptr)) {
        gJobRunning = false;
        error = "Cannot print to " + shown + ": " + reasonOf(::GetLastError()) + ".";
        return nullptr;
    }
    return std::make_unique<SpoolerPrintJob>(printer, shown, jobText(lines));
}

// The spooler needs no search path.
std::string printSearchPath() {
    return {};
}

}  // namespace platform
