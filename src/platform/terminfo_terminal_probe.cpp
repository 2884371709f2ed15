// Asking the terminal how it repeats characters. Some terminals that name an
// entry with rep ignore it, some repeat single bytes only and show nothing for
// a character beyond ASCII; the shortcut is used only for the characters a
// test showed repeated.
#include "platform/repeat_probe.h"
#include "platform/terminfo_terminal.h"

namespace platform {

void TerminfoTerminal::probeRepeat() {
    const std::string askAttributes = entry_->string("u9");
    const std::string probe = repeatProbe(entry_->codes(), utf8_, entry_->string("u7"));
    if (probe.empty() || askAttributes.empty() || width_ < kRepeatProbeWidth ||
        height_ <= kRepeatProbeRow)
        return;
    // Nothing waits for the answer: the first screen paints over the test
    // without the shortcut, and the screens after the answer use it.
    write(probe + askAttributes);
    repeatProbed_ = true;
}

// The answers come with the keys, read as those are; the keys typed
// meanwhile stay in the parser. Once the attributes are answered, the
// position before them is the test's last word.
void TerminfoTerminal::takeAnswers() {
    if (!repeatProbed_) return;
    writer_.setRepeats(repeatsShown(parser_.cursorReport(), utf8_));
    if (parser_.attributesAnswered()) repeatProbed_ = false;
}

}  // namespace platform
