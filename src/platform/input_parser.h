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
#include <utility>

#include "platform/terminal.h"

namespace platform {

class InputParser {
  public:
    // How long an Esc, or an unfinished sequence, waits by default for the
    // bytes that would complete it. A lone Esc is the Esc key once this has
    // passed. Where the extended key protocol is spoken, the Esc key comes as
    // a whole sequence of its own and waits for nothing.
    static constexpr std::chrono::milliseconds kEscDelay{10};

    // The wait that ESCDELAY (milliseconds, as for other terminal programs)
    // asks for; the default when it is unset or not a number of milliseconds.
    static std::chrono::milliseconds escDelayFrom(const char* value);

    // utf8: bytes from 80h up are UTF-8; otherwise each is a Latin-1 character.
    explicit InputParser(bool utf8 = true, std::chrono::milliseconds escDelay = kEscDelay)
        : escDelay_(escDelay), utf8_(utf8) {}

    void feed(std::string_view bytes, TimePoint now);

    // The next complete event, or nullopt when the bytes so far make none yet.
    std::optional<InputEvent> next(TimePoint now);

    // Reads every complete sequence so far, so that the terminal's answers
    // are known; the events stay queued for next().
    void settle(TimePoint now);

    // After next() gave nullopt: milliseconds until it may give an event
    // without new bytes (the lone-Esc delay running out); 0 means at once,
    // -1 means nothing is pending.
    int msUntilTimeout(TimePoint now) const;

    bool pending() const { return !ready_.empty() || start_ < buffer_.size(); }

    // The keyboard flags the terminal reported for its extended key protocol
    // (reply to CSI ? u), if it did.
    std::optional<int> keyProtocolFlags() const { return keyProtocolFlags_; }

    // What the terminal is asked for in that protocol: keys told apart from
    // Esc sequences (1), press, repeat and release (2), the shifted key too
    // (4), every key as a sequence, the modifier keys too (8), and the text a
    // key types (16).
    static constexpr int kKeyProtocolRequest = 1 | 2 | 4 | 8 | 16;
    // The terminal said it reports modifier keys going down and up.
    bool reportsHeldModifiers() const {
        return keyProtocolFlags_ && (*keyProtocolFlags_ & (2 | 8)) == (2 | 8);
    }
    // The last cursor position the terminal reported (CSI row;column R, rows
    // from 2 on: row 1 would be a function key), 1-based.
    struct Position {
        int row, column;
        friend bool operator==(const Position&, const Position&) = default;
    };
    std::optional<Position> cursorReport() const { return cursorReport_; }
    // The terminal answered the question for its device attributes (CSI c);
    // it answers questions in order, so every earlier one has been answered too.
    bool attributesAnswered() const { return attributesAnswered_; }

    // The modifier keys held down as those reports tell (ShiftBits).
    std::uint8_t heldModifiers() const;
    // True once after the held modifiers changed: no key came, but the change
    // is worth showing.
    bool takeHeldChange() { return std::exchange(heldChanged_, false); }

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
    // A modifier key of the extended key protocol going down or up; false for other keys.
    bool modifierKey(int code, bool release);
    // Held modifier keys brought in line with the modifiers a key came with.
    void syncHeld(std::uint8_t modifiers);
    Result timedOut(std::string_view bytes);

    std::chrono::milliseconds escDelay_;
    std::string buffer_;
    std::size_t start_ = 0;
    std::deque<InputEvent> ready_;  // settled by a late feed(), not yet taken
    bool skippingSequence_ = false;
    TimePoint lastByteAt_{};
    bool utf8_;
    std::uint8_t buttons_ = 0;  // mouse buttons held, as far as reports show
    std::optional<int> keyProtocolFlags_;
    std::optional<Position> cursorReport_;
    bool attributesAnswered_ = false;
    std::uint16_t heldKeys_ = 0;  // a bit per modifier key of the protocol
    bool heldChanged_ = false;
};

}  // namespace platform
