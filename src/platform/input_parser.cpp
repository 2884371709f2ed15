#include "platform/input_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/pc_keys.h"

namespace platform {
namespace {

constexpr char kEsc = 0x1B;
// Longer than any sequence a terminal sends for a key or a mouse report.
constexpr std::size_t kMaxSequence = 64;

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

InputEvent keyEvent(std::uint16_t keyCode, std::uint8_t modifiers = 0) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = {keyCode, modifiers};
    return e;
}

// The key that a final letter stands for, in the CSI and the SS3 forms.
std::optional<SpecialKey> letterKey(char final) {
    constexpr std::pair<char, Special> letters[] = {{'A', kUp},   {'B', kDown}, {'C', kRight},
                                                    {'D', kLeft}, {'H', kHome}, {'F', kEnd}};
    for (auto [letter, key] : letters)
        if (letter == final) return kSpecial[key];
    if (final >= 'P' && final <= 'S') return functionKey(final - 'P' + 1);
    return std::nullopt;
}

// The key that the number of a CSI n ~ sequence stands for.
std::optional<SpecialKey> tildeKey(int n) {
    constexpr std::pair<int, Special> numbers[] = {{1, kHome}, {2, kIns},  {3, kDel},  {4, kEnd},
                                                   {5, kPgUp}, {6, kPgDn}, {7, kHome}, {8, kEnd}};
    for (auto [number, key] : numbers)
        if (number == n) return kSpecial[key];
    if (n >= 11 && n <= 15) return functionKey(n - 10);
    if (n >= 17 && n <= 21) return functionKey(n - 11);
    if (n == 23 || n == 24) return functionKey(n - 12);
    return std::nullopt;
}

// A modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, ...). xterm adds 8 for
// Meta; the extended key protocol has Super at 8 and Meta at 32.
constexpr int kXtermMeta = 8, kProtocolMeta = 32;
std::uint8_t paramModifiers(int param, int metaBit) {
    if (param < 2) return 0;
    const int bits = param - 1;
    std::uint8_t m = 0;
    if (bits & 1) m |= kbLeftShift;
    if (bits & (2 | metaBit)) m |= kbAltShift;
    if (bits & 4) m |= kbCtrlShift;
    return m;
}
std::uint8_t xtermModifiers(int param) {
    return paramModifiers(param, kXtermMeta);
}
std::uint8_t keyProtocolModifiers(int param) {
    return paramModifiers(param, kProtocolMeta);
}

InputEvent specialEvent(const SpecialKey& key, std::uint8_t mods) {
    const KeyInput k = specialKey(key, mods);
    return keyEvent(k.keyCode, k.modifiers);
}

std::optional<InputEvent> codePointEvent(int cp, std::uint8_t mods) {
    if (auto k = codePointKey(cp, mods)) return keyEvent(k->keyCode, k->modifiers);
    return std::nullopt;
}

// Parameters of a control sequence: numbers split by ';', sub-parameters
// after ':' kept apart.
struct Params {
    char prefix = 0;  // '<', '=', '>' or '?' before the numbers
    std::vector<std::vector<int>> values;
    int get(std::size_t i, int fallback = 0) const {
        return i < values.size() && !values[i].empty() ? values[i][0] : fallback;
    }
    int sub(std::size_t i, std::size_t j, int fallback = 0) const {
        return i < values.size() && j < values[i].size() ? values[i][j] : fallback;
    }
};

Params parseParams(std::string_view text) {
    Params p;
    if (!text.empty() && text[0] >= '<' && text[0] <= '?') {
        p.prefix = text[0];
        text.remove_prefix(1);
    }
    if (text.empty()) return p;
    p.values.emplace_back();
    p.values.back().push_back(0);
    bool empty = true;
    for (char c : text) {
        if (c == ';') {
            if (empty) p.values.back().back() = 0;
            p.values.emplace_back(1, 0);
            empty = true;
        } else if (c == ':') {
            p.values.back().push_back(0);
            empty = true;
        } else if (isDigit(char32_t(c))) {
            int& v = p.values.back().back();
            v = std::min(v * 10 + (c - '0'), 1'000'000);
            empty = false;
        }
    }
    return p;
}

// The extended key protocol's own codes for the keypad: KP_0 first, then the
// other characters in this order; the keypad's moving keys after them.
constexpr int kKeypadFirst = 57399;
constexpr std::string_view kKeypadCharacters = "0123456789./*-+\r=,";
constexpr int kKeypadMovesFirst = 57417;
constexpr Special kKeypadMoves[] = {kLeft, kRight, kUp,  kDown, kPgUp,
                                    kPgDn, kHome,  kEnd, kIns,  kDel};

// The protocol's modifier keys themselves, from 57441: on the left Shift, Ctrl,
// Alt, Super, Hyper, Meta, then the same on the right.
constexpr int kModifierKeysFirst = 57441;
constexpr std::uint8_t kModifierKeyBits[] = {kbLeftShift, kbCtrlShift,  kbAltShift,  0,          0,
                                             kbAltShift,  kbRightShift, kbCtrlShift, kbAltShift, 0,
                                             0,           kbAltShift};
constexpr std::uint8_t kAnyShift = kbLeftShift | kbRightShift;

// A key of the extended protocol (CSI code:shifted;modifiers;text u): the
// text it types when it types one without Ctrl or Alt (else, with Shift, the
// shifted key), else its code; the keypad's own codes as the keys they stand for.
std::optional<InputEvent> protocolKey(const Params& p, std::uint8_t mods) {
    const bool plain = !(mods & (kbCtrlShift | kbAltShift));
    if (const int text = p.sub(2, 0); text > 0 && plain) return codePointEvent(text, mods);
    const int shifted = p.sub(0, 1);
    if (shifted > 0 && plain && (mods & kAnyShift)) return codePointEvent(shifted, mods);
    const int cp = p.get(0);
    const int pad = cp - kKeypadFirst;
    if (pad >= 0 && pad < int(kKeypadCharacters.size()))
        return codePointEvent(std::uint8_t(kKeypadCharacters[std::size_t(pad)]), mods);
    const int move = cp - kKeypadMovesFirst;
    if (move >= 0 && move < int(std::size(kKeypadMoves)))
        return specialEvent(kSpecial[kKeypadMoves[move]], mods);
    return codePointEvent(cp, mods);
}

}  // namespace

std::uint8_t InputParser::heldModifiers() const {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < std::size(kModifierKeyBits); ++i)
        if (heldKeys_ & (1u << i)) bits |= kModifierKeyBits[i];
    return bits;
}

bool InputParser::modifierKey(int code, bool release) {
    const int index = code - kModifierKeysFirst;
    if (index < 0 || index >= int(std::size(kModifierKeyBits))) return false;
    const auto bit = std::uint16_t(1u << index);
    const std::uint16_t before = heldKeys_;
    heldKeys_ = release ? std::uint16_t(heldKeys_ & ~bit) : std::uint16_t(heldKeys_ | bit);
    heldChanged_ = heldChanged_ || heldKeys_ != before;
    return true;
}

void InputParser::syncHeld(std::uint8_t mods) {
    if (!reportsHeldModifiers()) return;
    const std::uint16_t before = heldKeys_;
    // A release that went missing (the window lost the focus, say) ends here.
    for (std::size_t i = 0; i < std::size(kModifierKeyBits); ++i) {
        const std::uint8_t b = kModifierKeyBits[i];
        const bool down = (b & kAnyShift) ? (mods & kAnyShift) != 0 : (mods & b) != 0;
        if (b && !down) heldKeys_ = std::uint16_t(heldKeys_ & ~(1u << i));
    }
    // Held by the report but not seen going down: count the left one.
    const std::uint8_t held = heldModifiers();
    if ((mods & kAnyShift) && !(held & kAnyShift)) heldKeys_ |= 1u << 0;
    if ((mods & kbCtrlShift) && !(held & kbCtrlShift)) heldKeys_ |= 1u << 1;
    if ((mods & kbAltShift) && !(held & kbAltShift)) heldKeys_ |= 1u << 2;
    heldChanged_ = heldChanged_ || heldKeys_ != before;
}

std::chrono::milliseconds InputParser::escDelayFrom(const char* value) {
    if (!value || !*value) return kEscDelay;
    int ms = 0;
    const char* end = value + std::strlen(value);
    auto [at, error] = std::from_chars(value, end, ms);
    if (error != std::errc() || at != end || ms < 0) return kEscDelay;
    return std::chrono::milliseconds(ms);
}

void InputParser::feed(std::string_view bytes, TimePoint now) {
    if (bytes.empty()) return;
    // What waited for more bytes in vain is settled before the new ones join it:
    // an Esc that came alone stays the Esc key even if a letter follows later.
    if (hasBytes() && now - lastByteAt_ >= escDelay_) {
        while (auto e = parseNext(now)) ready_.push_back(*e);
    }
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
    lastByteAt_ = now;
}

std::optional<InputEvent> InputParser::next(TimePoint now) {
    if (!ready_.empty()) {
        InputEvent e = ready_.front();
        ready_.pop_front();
        return e;
    }
    return parseNext(now);
}

void InputParser::settle(TimePoint now) {
    while (auto e = parseNext(now)) ready_.push_back(*e);
}

std::optional<InputEvent> InputParser::parseNext(TimePoint now) {
    while (hasBytes()) {
        std::string_view rest(buffer_.data() + start_, buffer_.size() - start_);
        Result r = parse(rest);
        if (r.outcome == Outcome::Incomplete) {
            if (now - lastByteAt_ < escDelay_) return std::nullopt;
            r = timedOut(rest);
        }
        start_ += std::max<std::size_t>(r.length, 1);
        if (r.outcome == Outcome::Event) return r.event;
    }
    return std::nullopt;
}

int InputParser::msUntilTimeout(TimePoint now) const {
    if (!ready_.empty()) return 0;
    if (!hasBytes()) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(lastByteAt_ + escDelay_ - now);
    return std::max(0, int(left.count()));
}

InputParser::Result InputParser::parse(std::string_view bytes) {
    auto b = std::uint8_t(bytes[0]);
    if (skippingSequence_) {
        // The tail of an overlong control sequence, up to its final byte.
        if (b >= 0x20 && b <= 0x3F) return {Outcome::Skip, 1};
        skippingSequence_ = false;
        if (b >= 0x40 && b <= 0x7E) return {Outcome::Skip, 1};
    }
    if (b == kEsc) return parseEscape(bytes);
    if (b < 0x80) {
        KeyInput k = asciiKey(b);
        return {Outcome::Event, 1, keyEvent(k.keyCode, k.modifiers)};
    }
    return parseCharacter(bytes);
}

// A character from 80h up: UTF-8 (or Latin-1) to its CP437 byte, scan code 0.
// Characters that CP437 lacks and bytes that make no character give no key.
InputParser::Result InputParser::parseCharacter(std::string_view bytes) {
    char32_t cp;
    std::size_t length = 1;
    if (utf8_) {
        Utf8Step step = decodeUtf8(bytes);
        if (step.status == Utf8Step::Status::Incomplete) return {Outcome::Incomplete};
        if (step.status == Utf8Step::Status::Invalid) return {Outcome::Skip, 1};
        cp = step.cp;
        length = step.length;
    } else {
        cp = std::uint8_t(bytes[0]);
    }
    auto byte = cp >= 0xA0 ? unicodeToCp437(cp) : std::nullopt;
    if (!byte) return {Outcome::Skip, length};
    return {Outcome::Event, length, keyEvent(*byte)};
}

InputParser::Result InputParser::parseEscape(std::string_view bytes) {
    if (bytes.size() < 2) return {Outcome::Incomplete};
    const char second = bytes[1];
    if (second == '[') return parseCsi(bytes, 0);
    if (second == 'O') return parseSs3(bytes, 0);
    if (second == kEsc) {
        // Esc before a whole sequence is an older way of saying Alt.
        if (bytes.size() < 3) return {Outcome::Incomplete};
        if (bytes[2] != '[' && bytes[2] != 'O') return {Outcome::Event, 1, keyEvent(kbEsc)};
        Result inner = bytes[2] == '[' ? parseCsi(bytes.substr(1), kbAltShift)
                                       : parseSs3(bytes.substr(1), kbAltShift);
        if (inner.outcome != Outcome::Incomplete) inner.length += 1;
        return inner;
    }
    // Esc and a character: Alt with that key.
    Result inner = parse(bytes.substr(1));
    if (inner.outcome == Outcome::Incomplete) return inner;
    inner.length += 1;
    if (inner.outcome == Outcome::Event) inner.event.key = altKey(inner.event.key);
    return inner;
}

// When the rest of a sequence does not come: a lone Esc is the Esc key, Esc
// and one character is Alt with it, anything longer is dropped.
InputParser::Result InputParser::timedOut(std::string_view bytes) {
    if (bytes[0] != kEsc) return {Outcome::Skip, 1};
    if (bytes.size() == 1 || bytes[1] == kEsc) return {Outcome::Event, 1, keyEvent(kbEsc)};
    if (bytes.size() == 2 && std::uint8_t(bytes[1]) < 0x80) {
        KeyInput k = altKey(asciiKey(std::uint8_t(bytes[1])));
        return {Outcome::Event, 2, keyEvent(k.keyCode, k.modifiers)};
    }
    return {Outcome::Skip, bytes.size()};
}

InputParser::Result InputParser::parseSs3(std::string_view bytes, std::uint8_t extra) {
    // ESC O [modifier digits] final
    std::size_t i = 2;
    int modifier = 0;
    while (i < bytes.size() && i < kMaxSequence && isDigit(char32_t(bytes[i])))
        modifier = std::min(modifier * 10 + (bytes[i++] - '0'), 1000);
    if (i >= bytes.size()) return {Outcome::Incomplete};
    const char final = bytes[i];
    const std::size_t length = i + 1;
    const auto mods = std::uint8_t(xtermModifiers(modifier) | extra);
    if (auto key = letterKey(final)) return {Outcome::Event, length, specialEvent(*key, mods)};
    if (final == 'M') return {Outcome::Event, length, keyEvent(kbEnter, mods)};
    // The keypad in application mode sends its characters this way.
    constexpr std::string_view keypad = "*+,-./0123456789";
    if (final >= 'j' && final <= 'y') {
        KeyInput k = asciiKey(std::uint8_t(keypad[std::size_t(final - 'j')]));
        return {Outcome::Event, length, keyEvent(k.keyCode, k.modifiers)};
    }
    if (std::uint8_t(final) < 0x20 || std::uint8_t(final) >= 0x7F) return {Outcome::Skip, i};
    return {Outcome::Skip, length};
}

InputParser::Result InputParser::parseCsi(std::string_view bytes, std::uint8_t extra) {
    if (bytes.size() < 3) return {Outcome::Incomplete};
    if (bytes[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A .. E
        if (bytes.size() < 4) return {Outcome::Incomplete};
        if (bytes[3] >= 'A' && bytes[3] <= 'E')
            return {Outcome::Event, 4, specialEvent(functionKey(bytes[3] - 'A' + 1), extra)};
        return {Outcome::Skip, std::uint8_t(bytes[3]) < 0x20 ? 3u : 4u};
    }
    if (bytes[2] == 'M') return parseX10Mouse(bytes);

    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
    const std::size_t paramEnd = i;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    if (i >= kMaxSequence) {
        skippingSequence_ = true;
        return {Outcome::Skip, i};
    }
    if (i >= bytes.size()) return {Outcome::Incomplete};
    const char final = bytes[i];
    // A byte that cannot be part of the sequence ends it unfinished; it is
    // dropped and parsing starts again at that byte.
    if (final < 0x40 || final > 0x7E) return {Outcome::Skip, i};
    const std::size_t length = i + 1;
    if (i != paramEnd) return {Outcome::Skip, length};  // replies with intermediates

    const Params p = parseParams(bytes.substr(2, paramEnd - 2));
    auto event = [length](InputEvent e) { return Result{Outcome::Event, length, e}; };
    const Result skip{Outcome::Skip, length};

    if (p.prefix == '<') {
        if ((final != 'M' && final != 'm') || p.values.size() < 3) return skip;
        return mouseEvent(p.get(0), p.get(1), p.get(2), final == 'm', length);
    }
    if (p.prefix == '?') {
        if (final == 'u') keyProtocolFlags_ = p.get(0);
        if (final == 'c') attributesAnswered_ = true;
        return skip;
    }
    if (p.prefix) return skip;
    if (final == 'R' && p.values.size() == 2 && p.get(0) >= 2) {
        cursorReport_ = Position{p.get(0), p.get(1)};
        return skip;
    }

    // In the extended key protocol the modifiers count Super where xterm's
    // count Meta, and carry the event type: 1 press, 2 repeat, 3 release.
    const std::uint8_t mods = std::uint8_t(
        (keyProtocolFlags_ ? keyProtocolModifiers(p.get(1)) : xtermModifiers(p.get(1))) | extra);
    const bool release = p.sub(1, 1, 1) == 3;
    if (final == 'u' && modifierKey(p.get(0), release)) return skip;
    if (final == 'u' || letterKey(final) || final == '~') {
        syncHeld(mods);
        if (release) return skip;  // only going down types a key
    }
    if (auto key = letterKey(final)) return event(specialEvent(*key, mods));
    switch (final) {
        case 'Z':
            return event(keyEvent(kbShiftTab, std::uint8_t(mods | kbLeftShift)));
        case 'u': {
            auto e = protocolKey(p, mods);
            return e ? event(*e) : skip;
        }
        case '~':
            break;
        default:
            return skip;
    }
    const int n = p.get(0);
    if (n == 27 && p.values.size() >= 3) {  // xterm's form for keys with modifiers
        auto e = codePointEvent(p.get(2), mods);
        return e ? event(*e) : skip;
    }
    if (auto key = tildeKey(n)) return event(specialEvent(*key, mods));
    return skip;
}

// The old mouse report: ESC [ M and three bytes, each value plus 32.
InputParser::Result InputParser::parseX10Mouse(std::string_view bytes) {
    if (bytes.size() < 6) return {Outcome::Incomplete};
    int code = std::uint8_t(bytes[3]) - 32;
    int x = std::uint8_t(bytes[4]) - 32;
    int y = std::uint8_t(bytes[5]) - 32;
    if (code < 0 || x < 1 || y < 1) return {Outcome::Skip, 6};
    bool release = (code & 0x43) == 3;  // button 3 without wheel: some button went up
    return mouseEvent(code, x, y, release, 6);
}

InputParser::Result InputParser::mouseEvent(int code, int x, int y, bool release,
                                            std::size_t length) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    MouseInput& m = e.mouse;
    m.x = std::max(0, x - 1);
    m.y = std::max(0, y - 1);
    if (code & 4) m.modifiers |= kbLeftShift;
    if (code & 8) m.modifiers |= kbAltShift;
    if (code & 16) m.modifiers |= kbCtrlShift;
    constexpr std::uint8_t kButtonBits[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const std::uint8_t button = kButtonBits[code & 3];
    if (code & 64) {
        if (release || (code & 3) > 1) return {Outcome::Skip, length};  // sideways wheel
        m.action = (code & 1) ? MouseAction::WheelDown : MouseAction::WheelUp;
    } else if (code & 32) {
        m.action = MouseAction::Move;
        buttons_ = button ? std::uint8_t(buttons_ | button) : std::uint8_t(0);
    } else if (release) {
        m.action = MouseAction::Up;
        buttons_ = button ? std::uint8_t(buttons_ & ~button) : std::uint8_t(0);
    } else {
        if (!button) return {Outcome::Skip, length};
        m.action = MouseAction::Down;
        buttons_ |= button;
    }
    m.buttons = buttons_;
    return {Outcome::Event, length, e};
}

}  // namespace platform
