/*
 * Plays a scripted session against code that drives a terminal. The script functions append steps
 * to a queue, and waitEvent takes them from the front: input goes to the caller, functions run on
 * the spot, and an advance moves a simulated clock that stands still otherwise. What the program
 * draws arrives through flush as a copy of the cells, which the read-back functions search and
 * turn into text. Steps must be queued before the wait that needs them, because a wait on an empty
 * script throws.
 */
#include "support/memory_terminal.h"

#include <cstdio>

namespace platform {

MemoryTerminal::MemoryTerminal(int width, int height, ScreenMode mode)
    : width_(width), height_(height), mode_(mode), screen_(std::size_t(width * height)) {}

void MemoryTerminal::flush(std::span<const Cell> cells, int cursorX, int cursorY,
                           bool cursorVisible) {
    // Cells that don't match the current size, such as a frame drawn for the size before a resize,
    // leave the screen as it was; the cursor and the flush count are still taken.
    if (cells.size() == screen_.size()) screen_.assign(cells.begin(), cells.end());
    cursorX_ = cursorX;
    cursorY_ = cursorY;
    cursorVisible_ = cursorVisible;
    ++flushCount_;
}

// One call may go through several steps and returns at the first input event, at the timeout or
// when a watched source is ready. A negative timeout sets no deadline. An empty script throws even
// for a zero timeout, so polling loops end too.
std::optional<InputEvent> MemoryTerminal::waitEvent(int timeoutMs) {
    std::optional<TimePoint> deadline;
    if (timeoutMs >= 0) deadline = now_ + std::chrono::milliseconds(timeoutMs);
    while (!script_.empty()) {
        if (waitingWhileWatched()) {
            if (watched_.empty()) {
                script_.pop_front();
                continue;
            }
            // The step stays at the front, so the next wait blocks again until the program watches
            // nothing.
            awaitReady();
            return std::nullopt;
        }
        if (auto* advance = std::get_if<Advance>(&script_.front())) {
            if (!passTime(*advance, deadline)) return std::nullopt;
            script_.pop_front();
            continue;
        }
        idlePolls_ = 0;
        // Taken off the queue before it is used, so a function that itself waits for input or
        // changes the script doesn't meet its own step again.
        Step step = std::move(script_.front());
        script_.pop_front();
        if (auto* event = std::get_if<InputEvent>(&step)) {
            // The new size holds from the moment the event is delivered, and the screen is blank
            // until a flush of that size.
            if (event->kind == InputEvent::Kind::Resize) {
                width_ = event->resize.width;
                height_ = event->resize.height;
                screen_.assign(std::size_t(width_ * height_), Cell{});
            }
            return *event;
        }
        // Advance and WhileWatched were dealt with above, so only a function can be left here. The
        // loop then goes on within the same wait and the same deadline.
        std::get<std::function<void()>>(step)();
    }
    throw InputExhausted();
}

void MemoryTerminal::watch(std::span<const WakeSource> sources) {
    watched_.assign(sources.begin(), sources.end());
    // Used up here as well as in waitEvent, so the script counts as empty even if the program
    // never waits again.
    if (watched_.empty() && waitingWhileWatched()) script_.pop_front();
}

void MemoryTerminal::awaitReady() const {
    const int limit = int(std::chrono::milliseconds(kAwaitLimit).count());
    // This blocks in real time; the simulated clock doesn't move.
    if (!waitForWake(watched_, limit)) throw std::runtime_error("no watched source became ready");
}

bool MemoryTerminal::passTime(Advance& advance, std::optional<TimePoint> deadline) {
    // The comparison is strict, so a tie goes to the timeout. With 250 ms left and timeouts of
    // 100, two waits time out, at 100 and 200, and the third passes the last 50 and goes on to the
    // next step.
    if (!deadline || now_ + advance.left < *deadline) {
        now_ += advance.left;  // over before the caller would give up
        return true;
    }
    // A thousand polls in a row with no time passing is a loop that spins.
    idlePolls_ = *deadline == now_ ? idlePolls_ + 1 : 0;
    if (idlePolls_ > 1000) throw BusyWaiting();
    // Must come before the clock moves, as it needs the old time. The remainder can't go negative,
    // because the deadline is no later than the advance's end.
    advance.left -= std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now_);
    now_ = *deadline;
    // Destroys the step that advance refers to, so nothing may touch it afterwards.
    if (advance.left.count() == 0) script_.pop_front();
    return false;
}

void MemoryTerminal::key(std::uint16_t keyCode, std::uint8_t modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = {keyCode, modifiers};
    script_.emplace_back(e);
}

void MemoryTerminal::keys(std::initializer_list<std::uint16_t> codes) {
    for (auto c : codes) key(c);
}

void MemoryTerminal::type(const std::string& text) {
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed: 0xE9 stays
    // 0x00E9 and doesn't become 0xFFE9.
    for (char c : text) key(c == '\r' ? 0x1C0D : static_cast<unsigned char>(c));
}

void MemoryTerminal::mouse(MouseAction action, int x, int y, std::uint8_t buttons,
                           std::uint8_t modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse = {action, x, y, buttons, modifiers};
    script_.emplace_back(e);
}

void MemoryTerminal::click(int x, int y) {
    mouse(MouseAction::Down, x, y, mbLeftButton);
    mouse(MouseAction::Up, x, y, 0);
}

void MemoryTerminal::resize(int width, int height) {
    script_.emplace_back(InputEvent::resized(width, height));
}

void MemoryTerminal::end(EndReason reason, int exitStatus) {
    InputEvent e;
    e.kind = InputEvent::Kind::End;
    e.end = {reason, exitStatus};
    script_.emplace_back(e);
}

void MemoryTerminal::then(std::function<void()> step) {
    script_.emplace_back(std::move(step));
}

void MemoryTerminal::advance(std::chrono::milliseconds by) {
    script_.emplace_back(Advance{by});
}

void MemoryTerminal::waitWhileWatched() {
    script_.emplace_back(WhileWatched{});
}

std::string MemoryTerminal::describeScript() const {
    // Indexed by the action's numeric value, so the order must follow MouseAction.
    static constexpr const char* kMouse[] = {"down", "up", "move", "wheel up", "wheel down"};
    std::string out = std::to_string(script_.size()) + " script step(s) left:";
    for (const Step& step : script_) {
        char line[64];
        if (const auto* e = std::get_if<InputEvent>(&step)) {
            if (e->kind == InputEvent::Kind::Key)
                std::snprintf(line, sizeof line, " key %04X;", e->key.keyCode);
            else if (e->kind == InputEvent::Kind::Mouse)
                std::snprintf(line, sizeof line, " mouse %s at %d,%d;",
                              kMouse[int(e->mouse.action)], e->mouse.x, e->mouse.y);
            else if (e->kind == InputEvent::Kind::End)
                std::snprintf(line, sizeof line, " end (%s);",
                              e->end.reason == EndReason::HangUp      ? "hang-up"
                              : e->end.reason == EndReason::Terminate ? "terminate"
                                                                      : "close");
            else
                std::snprintf(line, sizeof line, " resize to %dx%d;", e->resize.width,
                              e->resize.height);
        } else if (const auto* a = std::get_if<Advance>(&step)) {
            std::snprintf(line, sizeof line, " %lld ms pass;",
                          static_cast<long long>(a->left.count()));
        } else if (std::holds_alternative<WhileWatched>(step)) {
            std::snprintf(line, sizeof line, " wait while watched;");
        } else {
            std::snprintf(line, sizeof line, " then-step;");
        }
        out += line;
    }
    return out;
}

Cell MemoryTerminal::cell(int x, int y) const {
    // Reading outside the screen gives a zero cell, so text() past the right edge yields NUL
    // characters and keeps its length.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{0, 0};
    return screen_[std::size_t(y * width_ + x)];
}

std::string MemoryTerminal::row(int y) const {
    return text(0, y, width_);
}

std::string MemoryTerminal::text(int x, int y, int length) const {
    std::string s;
    for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(cell(x + i, y).ch));
    return s;
}

std::string MemoryTerminal::dump() const {
    std::string s;
    for (int y = 0; y < height_; ++y) s += row(y) + "\n";
    return s;
}

bool MemoryTerminal::contains(const std::string& needle) const {
    return find(needle).first >= 0;
}

std::pair<int, int> MemoryTerminal::find(const std::string& needle) const {
    for (int y = 0; y < height_; ++y) {
        // Rows are searched one at a time, so text that runs over from one row to the next isn't
        // found.
        auto pos = row(y).find(needle);
        if (pos != std::string::npos) return {y, int(pos)};
    }
    return {-1, -1};
}

}  // namespace platform
