#include "summary/print_wait.h"

#include <memory>
#include <optional>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/static_text.h"
#include "platform/printer.h"

using namespace framework;

namespace summary {

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);  // before the box shows
constexpr auto kKillGrace = std::chrono::seconds(1);  // from asking the job to stop to making it
constexpr const char* kWaitText = "Waiting for the print command...";

// The box, laid out as a message box with a Cancel button. It stays hidden,
// taking no input, until the quiet time is over, and ends its modal run
// when the command has ended.
class TPrintWaitBox : public TDialog {
  public:
    TPrintWaitBox(TProgram& app, platform::PrintJob& job)
        : TDialog(TRect(0, 0, 38, 7), "Information"),
          app_(app),
          job_(job),
          showAt_(app.terminal().now() + kQuietTime) {
        options |= ofCentered;
        insert(std::make_unique<TStaticText>(TRect(3, 2, 35, 3), kWaitText));
        insert(std::make_unique<TButton>(TRect(14, 4, 24, 6), "~C~ancel", cmCancel, bfDefault));
        selectNext(false);
        state &= static_cast<std::uint16_t>(~sfVisible);
        check();
    }

    bool cancelled() const { return cancelled_; }

    void handleEvent(TEvent& event) override {
        if (!getState(sfVisible) && (event.what & (evKeyDown | evMouse))) {
            clearEvent(event);  // nothing to act on is shown yet
        } else if (event.what == evCommand &&
                   (event.message.command == cmCancel || event.message.command == cmClose)) {
            cancel();
            clearEvent(event);
        } else {
            TDialog::handleEvent(event);
        }
        check();
    }

  private:
    void cancel() {
        if (cancelled_) return;
        cancelled_ = true;
        job_.stop(platform::PrintJob::Stop::Ask);
        killAt_ = app_.terminal().now() + kKillGrace;
    }

    // Looks at the job and the time, and says when to wake next.
    void check() {
        if (job_.step()) {
            app_.setWakeUp({});
            if (getState(sfModal)) endModal(cmOK);
            return;
        }
        const auto now = app_.terminal().now();
        if (!getState(sfVisible) && now >= showAt_) show();
        if (killAt_ && now >= *killAt_) {
            job_.stop(platform::PrintJob::Stop::Force);
            killAt_.reset();
        }
        app_.setWakeUp({job_.watched(), getState(sfVisible) ? killAt_ : showAt_});
    }

    TProgram& app_;
    platform::PrintJob& job_;
    platform::TimePoint showAt_;
    std::optional<platform::TimePoint> killAt_;
    bool cancelled_ = false;
};

}  // namespace

PrintOutcome PrintAndWait(TProgram& app, std::span<const std::string> lines,
                          std::string_view searchPath) {
    std::string error;
    const auto job = platform::PrintJob::start(lines, searchPath, error);
    if (!job) return {PrintEnd::Failed, error};
    bool cancelled = false;
    {
        auto box = std::make_unique<TPrintWaitBox>(app, *job);
        if (!job->ended()) app.execView(box.get());
        cancelled = box->cancelled();
    }
    app.setWakeUp({});
    const auto failure = job->failure();
    if (!failure) return {};
    if (cancelled) return {PrintEnd::Cancelled, "Printing was cancelled."};
    return {PrintEnd::Failed, *failure};
}

}  // namespace summary
