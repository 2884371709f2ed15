#include "platform/repeat_probe.h"

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kAsciiCharacter = 'x';
constexpr std::uint8_t kWideCharacter = 0xB0;  // the desktop's shade
// The ASCII repeat moves the cursor one cell, the other two: every outcome
// ends on a column of its own.
constexpr int kAsciiRepeat = 1, kWideRepeat = 2;

}  // namespace

std::string repeatProbe(const TerminalCodes& codes, bool utf8, const std::string& askPosition) {
    if (!codes.repeatLast || !codes.moveTo || askPosition.empty()) return {};
    std::string out =
        codes.moveTo(0, kRepeatProbeRow) + kAsciiCharacter + codes.repeatLast(kAsciiRepeat);
    if (utf8) out += cp437ToUtf8(kWideCharacter) + codes.repeatLast(kWideRepeat);
    return out + askPosition;
}

ScreenWriter::Repeats repeatsShown(const std::optional<InputParser::Position>& report, bool utf8) {
    if (!report || report->row != kRepeatProbeRow + 1) return {};
    // 1-based: the letter alone leaves the cursor on column 2, its repeat adds one.
    const int moved = report->column - (utf8 ? 3 : 2);
    switch (moved) {
        case 0:
            return {};
        case kAsciiRepeat:
            return {true, false};
        case kWideRepeat:
            return {false, utf8};
        case kAsciiRepeat + kWideRepeat:
            return {utf8, utf8};
    }
    return {};
}

}  // namespace platform
