#include "platform/web_terminal.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/builtin_vt_codes.h"

// The page's side (web/page.js): it owns the terminal element and the queue
// of input bytes. The wait is the one import that Asyncify suspends in.
EM_ASYNC_JS(int, talven_wait_input, (int ms), { return await Module.talvenPage.wait(ms); });
EM_JS(int, talven_take_input, (char* buf, int size),
      { return Module.talvenPage.takeInput(buf, size); });
EM_JS(int, talven_take_size, (int* size), { return Module.talvenPage.takeSize(size); });
EM_JS(void, talven_write, (const char* bytes, int length),
      { Module.talvenPage.write(bytes, length); });
EM_JS(void, talven_set_title, (const char* utf8, int length),
      { Module.talvenPage.setTitle(utf8, length); });

namespace platform {
namespace {

std::string csi(int n, char final) {
    return "\x1b[" + std::to_string(n) + final;
}

}  // namespace

TerminalCodes webTerminalCodes() {
    // xterm.js takes every VT move, also those the console's table leaves out.
    TerminalCodes c = builtinVtCodes();
    c.down = [](int n) { return csi(n, 'B'); };
    c.left1 = "\b";
    c.down1 = "\n";
    c.carriageReturn = "\r";
    c.eraseChars = [](int n) { return csi(n, 'X'); };
    return c;
}

WebTerminal::WebTerminal(int width, int height)
    : writer_(webTerminalCodes(), ScreenMode::Color, Charset::Utf8),
      parser_(true, InputParser::kEscDelay),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      buffer_(4096) {
    // Mouse presses, releases and drags in the SGR form; the cursor hidden.
    const std::string enter = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?25l\x1b[0m\x1b[2J";
    talven_write(enter.data(), int(enter.size()));
}

WebTerminal::~WebTerminal() {
    const std::string leave = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h";
    talven_write(leave.data(), int(leave.size()));
}

TimePoint WebTerminal::now() const {
    const std::chrono::duration<double, std::milli> ms(emscripten_get_now());
    return TimePoint(std::chrono::duration_cast<Clock::duration>(ms));
}

void WebTerminal::flush(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible) {
    if (cells.size() != std::size_t(width_) * std::size_t(height_)) return;
    const std::string bytes =
        writer_.update(cells, width_, height_, cursorX, cursorY, cursorVisible);
    if (!bytes.empty()) talven_write(bytes.data(), int(bytes.size()));
}

void WebTerminal::setTitle(std::string_view utf8) {
    talven_set_title(utf8.data(), int(utf8.size()));
}

void WebTerminal::takeInput() {
    int n;
    while ((n = talven_take_input(buffer_.data(), int(buffer_.size()))) > 0)
        parser_.feed(std::string_view(buffer_.data(), std::size_t(n)), now());
}

std::optional<InputEvent> WebTerminal::deliver(const InputEvent& event) {
    lastModifiers_ = event.kind == InputEvent::Kind::Key     ? event.key.modifiers
                     : event.kind == InputEvent::Kind::Mouse ? event.mouse.modifiers
                                                             : 0;
    return event;
}

std::optional<InputEvent> WebTerminal::waitEvent(int timeoutMs) {
    const TimePoint deadline = now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        int size[2];
        if (talven_take_size(size) && (size[0] != width_ || size[1] != height_)) {
            width_ = std::max(size[0], 1);
            height_ = std::max(size[1], 1);
            writer_.invalidate();
            return deliver(InputEvent::resized(width_, height_));
        }
        takeInput();
        const TimePoint at = now();
        if (auto e = parser_.next(at)) return deliver(*e);
        int wait = -1;
        if (timeoutMs >= 0) {
            if (at >= deadline) break;
            wait = int(std::chrono::ceil<std::chrono::milliseconds>(deadline - at).count());
        }
        const int escWait = parser_.msUntilTimeout(at);
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;
        // The page ends the wait early when it has input, a new size or
        // something for the program (files given to it): the last comes back
        // as a wake-up without an event.
        if (talven_wait_input(wait) == 2) break;
    }
    lastModifiers_ = 0;
    return std::nullopt;
}

}  // namespace platform
