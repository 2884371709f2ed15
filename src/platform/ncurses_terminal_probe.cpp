// Asking the terminal how it repeats characters. Some terminals that name an
// entry with rep ignore it, some repeat single bytes only and show nothing for
// a character beyond ASCII; the shortcut is used only for the characters a
// test showed repeated.
#include <poll.h>

#include "platform/ncurses_terminal.h"
#include "platform/repeat_probe.h"
#include "platform/terminal_tty.h"

namespace platform {

void NcursesTerminal::probeRepeat() {
    const std::string askAttributes = entry_->string("u9");
    const std::string probe = repeatProbe(entry_->codes(), utf8_, entry_->string("u7"));
    if (probe.empty() || askAttributes.empty() || width_ < kRepeatProbeWidth ||
        height_ <= kRepeatProbeRow)
        return;
    write(probe + askAttributes);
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
    writer_.setRepeats(repeatsShown(parser_.cursorReport(), utf8_));
}

}  // namespace platform
