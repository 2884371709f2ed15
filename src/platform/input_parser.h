// Terminal input bytes to PC key codes and mouse events. Pure code: bytes
// and the time they arrived go in, events come out, so every sequence and
// the lone-Esc rule can be checked without a terminal and without waiting.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace platform {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

class InputParser {
  public:
    // How long an Esc, or an unfinished sequence, waits for the bytes that
    // would complete it. A lone Esc is the Esc key once this has passed.
    static constexpr std::chrono::milliseconds kEscDelay{30};

    // utf8: bytes from 80h up are UTF-8; otherwise each is a Latin-1 character.
    explicit InputParser(bool utf8 = true) : utf8_(utf8) {}

    void feed(std::string_view bytes, TimePoint now);

    // The next complete event, or nullopt when the bytes so far make none yet.
    std::optional<InputEvent> next(TimePoint now);

    // After next() gave nullopt: milliseconds until it may give an event
    // without new bytes (the lone-Esc delay running out); 0 means at once,
    // -1 means nothing is pending.
    int msUntilTimeout(TimePoint now) const;

    bool pending() const { return !ready_.empty() || start_ < buffer_.size(); }

    // The keyboard flags the terminal reported for its extended key protocol
    // (reply to CSI ? u), if it did.
    std::optional<int> keyProtocolFlags() const { return keyProtocolFlags_; }

  private:
    enum class Outcome { Event, Skip, Incomplete };
    struct Result {
        Result(Outcome o = Outcome::Skip, std::size_t n = 0, InputEvent e = {})
            : outcome(o), length(n), event(e) {}
        Outcome outcome;
        std::size_t length;  // bytes taken
        InputEvent event;
    };

    bool hasBytes() const { return start_ < buffer_.size(); }
    std::optional<InputEvent> parseNext(TimePoint now);
    Result parse(std::string_view bytes);
    Result parseEscape(std::string_view bytes);
    // extra: modifiers that an Esc before the sequence added.
    Result parseCsi(std::string_view bytes, std::uint8_t extra);
    Result parseSs3(std::string_view bytes, std::uint8_t extra);
    Result parseCharacter(std::string_view bytes);
    Result parseX10Mouse(std::string_view bytes);
    Result mouseEvent(int code, int x, int y, bool release, std::size_t length);
    Result timedOut(std::string_view bytes);

    std::string buffer_;
    std::size_t start_ = 0;
    std::deque<InputEvent> ready_;  // settled by a late feed(), not yet taken
    bool skippingSequence_ = false;
    TimePoint lastByteAt_{};
    bool utf8_;
    std::uint8_t buttons_ = 0;  // mouse buttons held, as far as reports show
    std::optional<int> keyProtocolFlags_;
};

}  // namespace platform
