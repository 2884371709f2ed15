// Asking the terminal how it repeats characters. Some terminals that repeat
// (rep) do it for single bytes only and show nothing for a character beyond
// ASCII; the shortcut is used for those characters only where a test
// character, repeated once, moved the cursor two cells.
#include <poll.h>

#include "platform/cp437.h"
#include "platform/ncurses_terminal.h"
#include "platform/terminal_tty.h"

namespace platform {
namespace {

// The test is written at the second row's start, where the first screen
// paints over it; a report from row 1 would read like a function key.
constexpr int kProbeRow = 1;
constexpr std::uint8_t kProbeCharacter = 0xB0;  // the desktop's shade

}  // namespace

void NcursesTerminal::probeRepeat() {
    const TerminalCodes codes = entry_->codes();
    const std::string askPosition = entry_->string("u7"), askAttributes = entry_->string("u9");
    if (!utf8_ || !codes.repeatLast || !codes.moveTo || askPosition.empty() ||
        askAttributes.empty() || width_ < 3 || height_ <= kProbeRow)
        return;
    write(codes.moveTo(0, kProbeRow) + cp437ToUtf8(kProbeCharacter) + codes.repeatLast(1) +
          askPosition + askAttributes);
    repeatProbed_ = true;
    const TimePoint deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
    while (!parser_.attributesAnswered()) {
        const TimePoint now = Clock::now();
        if (now >= deadline) break;
        pollfd fd{tty::kIn, POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (::poll(&fd, 1, int(wait.count())) <= 0 || !readInput()) break;
        parser_.settle(Clock::now());
    }
    takeAnswers();
}

// Answers may also come late; the keys typed meanwhile stay in the parser.
void NcursesTerminal::takeAnswers() {
    if (!repeatProbed_) return;
    const auto report = parser_.cursorReport();
    writer_.setRepeatsAnyCharacter(report && *report == InputParser::Position{kProbeRow + 1, 3});
}

}  // namespace platform
