// The terminal of the web page: the page's terminal element draws what the
// screen writer sends, and the page pushes what its keyboard and mouse give
// into the same input parser the real terminal uses. Built only for the web.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input_parser.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"

namespace platform {

// The control strings of the page's terminal (an xterm-like one with 16
// colours and UTF-8), fixed: there is no terminfo in a page.
TerminalCodes webTerminalCodes();

class WebTerminal final : public Terminal {
  public:
    WebTerminal(int width, int height);
    ~WebTerminal() override;
    WebTerminal(const WebTerminal&) = delete;
    WebTerminal& operator=(const WebTerminal&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    ScreenMode mode() const override { return ScreenMode::Color; }
    void flush(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible) override;
    std::optional<InputEvent> waitEvent(int timeoutMs) override;
    // A page has nothing to wait on besides its own input.
    void watch(std::span<const WakeSource>) override {}
    TimePoint now() const override;
    std::uint8_t shiftState() override { return lastModifiers_; }
    bool reportsHeldModifiers() const override { return false; }
    int pollInterval() const override { return -1; }
    // There is no other screen to give the page back to.
    void suspend() override {}
    void resume() override {}
    void setTitle(std::string_view utf8) override;

  private:
    void takeInput();
    std::optional<InputEvent> deliver(const InputEvent& event);

    ScreenWriter writer_;
    InputParser parser_;
    int width_, height_;
    std::uint8_t lastModifiers_ = 0;
    std::vector<char> buffer_;
};

}  // namespace platform
