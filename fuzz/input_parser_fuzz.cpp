// Terminal input bytes, arriving in pieces at chosen moments, through the
// input parser. Each piece is a control byte and the bytes it announces: the
// control byte's low bits give the length, its high bits the pause before it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/input_parser.h"

using platform::InputEvent;
using platform::InputParser;

namespace {

constexpr std::chrono::milliseconds kPauses[] = {
    std::chrono::milliseconds(0), std::chrono::milliseconds(1),
    InputParser::kEscDelay - std::chrono::milliseconds(1), InputParser::kEscDelay};

void checkEvent(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Mouse) {
        Require(e.mouse.x >= 0 && e.mouse.y >= 0, "mouse positions are on the screen side");
    } else {
        Require(e.kind == InputEvent::Kind::Key, "the parser makes keys and mouse events only");
    }
}

// Takes every event the bytes so far make; the wait asked for must be sane.
void drain(InputParser& parser, platform::TimePoint now) {
    while (auto e = parser.next(now)) checkEvent(*e);
    const int wait = parser.msUntilTimeout(now);
    Require(wait >= -1 && wait <= InputParser::kEscDelay.count(), "wait within the Esc delay");
    Require(wait != -1 || !parser.pending(), "nothing pending when no wait is asked for");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    InputParser parser(data[0] & 1);
    platform::TimePoint now{};
    std::size_t i = 1;
    while (i < size) {
        const std::uint8_t control = data[i++];
        now += kPauses[control >> 6];
        const std::size_t length = std::min<std::size_t>(control & 0x3F, size - i);
        parser.feed(std::string_view(reinterpret_cast<const char*>(data + i), length), now);
        i += length;
        drain(parser, now);
        (void)parser.takeHeldChange();
        (void)parser.heldModifiers();
    }
    // Once the delay has passed with no more bytes, nothing may stay held back.
    now += InputParser::kEscDelay;
    drain(parser, now);
    Require(!parser.pending(), "every byte settled once the Esc delay passed");
    return 0;
}
