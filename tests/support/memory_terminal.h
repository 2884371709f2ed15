// An in-memory terminal for headless tests: a script of input events, checks
// and waits goes in, the screen can be read back at any moment. Its clock
// stands still except while the script waits.
#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// Thrown when the application asks for input after the script ran out, so a
// test can end any nesting of modal loops.
struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("input script exhausted") {}
};

// Thrown when the application asks again and again for input that may not
// wait, while the script waits: a loop that spins instead of sleeping.
struct BusyWaiting : std::logic_error {
    BusyWaiting() : std::logic_error("input polled without waiting while the script waits") {}
};

class MemoryTerminal final : public Terminal {
  public:
    // Time passing without input; see advance().
    struct Advance {
        std::chrono::milliseconds left{0};
    };
    // Input waits, as on the real terminal, while the program watches
    // descriptors; see waitWhileWatched().
    struct WhileWatched {};
    using Step = std::variant<InputEvent, std::function<void()>, Advance, WhileWatched>;

    MemoryTerminal(int width = 80, int height = 25, ScreenMode mode = ScreenMode::Color);

    int width() const override { return width_; }
    int height() const override { return height_; }
    ScreenMode mode() const override { return mode_; }
    void flush(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible) override;
    std::optional<InputEvent> waitEvent(int timeoutMs) override;
    void watch(std::span<const WakeSource> sources) override;
    TimePoint now() const override { return now_; }
    std::uint8_t shiftState() override { return shiftState_; }
    bool reportsHeldModifiers() const override { return reportsHeld_; }
    int pollInterval() const override { return -1; }
    void suspend() override { ++suspendCount_; }
    void resume() override {}
    void setTitle(std::string_view title) override { titles_.emplace_back(title); }

    // Script.
    void key(std::uint16_t keyCode, std::uint8_t modifiers = 0);
    void keys(std::initializer_list<std::uint16_t> codes);
    void type(const std::string& text);  // plain characters
    void mouse(MouseAction action, int x, int y, std::uint8_t buttons = mbLeftButton,
               std::uint8_t modifiers = 0);
    void click(int x, int y);  // down and up
    void resize(int width, int height);
    // The program is asked to end from outside (exitStatus as the host has it).
    void end(EndReason reason, int exitStatus = 1);
    void then(std::function<void()> step);
    // Time passes without input: a wait for input with a timeout ends when
    // that is up (as often as it fits), a wait without one sits it out; the
    // steps that follow an advance happen at its end, still in the same wait.
    void advance(std::chrono::milliseconds by);
    // From here on the script waits while the program watches descriptors:
    // each wait for input ends when one of them is ready (a real wait,
    // limited to kAwaitLimit, after which it throws), and the step is used
    // up once the program watches nothing.
    void waitWhileWatched();
    static constexpr std::chrono::seconds kAwaitLimit{60};
    const std::vector<WakeSource>& watched() const { return watched_; }
    bool scriptEmpty() const { return script_.empty(); }
    void clearScript() { script_.clear(); }
    // The steps not yet taken, in words, for a failure message.
    std::string describeScript() const;

    void setShiftState(std::uint8_t state) { shiftState_ = state; }
    void setReportsHeldModifiers(bool on) { reportsHeld_ = on; }
    void setMode(ScreenMode mode) { mode_ = mode; }

    // Screen read-back (the state of the last flush).
    Cell cell(int x, int y) const;
    std::string row(int y) const;                      // characters as CP437 bytes
    std::string text(int x, int y, int length) const;  // part of a row
    std::uint8_t attr(int x, int y) const { return cell(x, y).attr; }
    std::string dump() const;  // whole screen, one row per line
    bool contains(const std::string& text) const;
    // Row and column of the first occurrence, or {-1,-1}.
    std::pair<int, int> find(const std::string& text) const;
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    bool cursorVisible() const { return cursorVisible_; }
    int flushCount() const { return flushCount_; }
    int suspendCount() const { return suspendCount_; }
    // Every title set, in order; the window shows the last.
    const std::vector<std::string>& titles() const { return titles_; }

  private:
    void awaitReady() const;
    bool waitingWhileWatched() const {
        return !script_.empty() && std::holds_alternative<WhileWatched>(script_.front());
    }
    // Moves the clock on through a scripted advance, up to the caller's
    // deadline; true when the advance is over before it.
    bool passTime(Advance& advance, std::optional<TimePoint> deadline);

    int width_, height_;
    ScreenMode mode_;
    std::vector<Cell> screen_;
    std::deque<Step> script_;
    int idlePolls_ = 0;
    std::uint8_t shiftState_ = 0;
    bool reportsHeld_ = true;
    int cursorX_ = 0, cursorY_ = 0;
    bool cursorVisible_ = false;
    int flushCount_ = 0;
    int suspendCount_ = 0;
    std::vector<std::string> titles_;
    std::vector<WakeSource> watched_;
    TimePoint now_{std::chrono::hours(1)};
};

}  // namespace platform
