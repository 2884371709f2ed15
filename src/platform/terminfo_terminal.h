// The real terminal: standard input and output of the process, driven with
// the control strings of its terminfo entry (read through the host's terminfo
// library), raw tty modes and our own input parser.
#pragma once
#include <csignal>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_parser.h"
#include "platform/real_terminal.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "platform/terminal_title.h"
#include "platform/terminfo_entry.h"

namespace platform {

// The pieces of the set-up that depend only on facts, for testing.
ScreenMode chooseScreenMode(int colors, const char* noColor);
bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);
// The Linux console's shift state (TIOCLINUX subcode 6) as ShiftBits.
std::uint8_t consoleShiftBits(int state);

class TerminfoTerminal final : public Terminal {
  public:
    static constexpr int kConsolePollMs = 100;

    ~TerminfoTerminal() override;
    TerminfoTerminal(const TerminfoTerminal&) = delete;
    TerminfoTerminal& operator=(const TerminfoTerminal&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    ScreenMode mode() const override { return mode_; }
    void flush(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible) override;
    std::optional<InputEvent> waitEvent(int timeoutMs) override;
    void watch(std::span<const WakeSource> sources) override {
        watched_.assign(sources.begin(), sources.end());
    }
    std::uint8_t shiftState() override;
    bool reportsHeldModifiers() const override {
        return linuxConsole_ || parser_.reportsHeldModifiers();
    }
    int pollInterval() const override { return linuxConsole_ ? kConsolePollMs : -1; }
    void suspend() override;
    void resume() override;
    void setTitle(std::string_view utf8) override;

    // Only openRealTerminal() can make one.
    class Key {
        friend std::unique_ptr<Terminal> openRealTerminal(std::string& error);
        Key() = default;
    };
    TerminfoTerminal(Key, std::unique_ptr<TerminfoEntry> entry, int wakeRead, bool utf8,
                     TitleCodes title);

  private:
    friend std::unique_ptr<Terminal> openRealTerminal(std::string& error);

    // Asks whether the terminal repeats ASCII characters and those beyond;
    // the shortcut comes into use with the first screen after the answer.
    void probeRepeat();
    void takeAnswers();

    std::optional<InputEvent> deliver(const InputEvent& event);
    std::optional<InputEvent> takeEnd();
    bool readInput();  // false on end of input
    void handleWake();
    void installSignals();
    void restoreSignals();
    void write(std::string_view bytes);
    void showTitle();  // the one set, again after the terminal had the user's back

    std::unique_ptr<TerminfoEntry> entry_;
    int wakeRead_;
    ScreenMode mode_;
    ScreenWriter writer_;
    InputParser parser_;
    int width_ = 80, height_ = 25;
    bool linuxConsole_ = false;
    bool utf8_;
    bool repeatProbed_ = false;
    bool suspended_ = false;
    bool resizePending_ = false;
    bool lost_ = false;  // the terminal gave end of input or an error
    bool endReported_ = false;
    int newWidth_ = 0, newHeight_ = 0;
    std::uint8_t lastModifiers_ = 0;
    std::vector<WakeSource> watched_;
    TitleCodes titleCodes_;
    std::string title_;  // as it goes out
    struct SavedAction {
        int signal;
        struct sigaction action;
    };
    std::vector<SavedAction> saved_;  // the handlers ours replaced
};

}  // namespace platform
