#include "platform/input_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/keys.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Kind = InputEvent::Kind;

const TimePoint t0 = TimePoint{} + 1h;
constexpr std::uint8_t kShift = kbLeftShift;
constexpr std::uint8_t kCtrl = kbCtrlShift;
constexpr std::uint8_t kAlt = kbAltShift;

// Everything the bytes give, the lone-Esc delay included.
std::vector<InputEvent> parseAll(std::string_view bytes) {
    InputParser p;
    p.feed(bytes, t0);
    std::vector<InputEvent> out;
    while (auto e = p.next(t0)) out.push_back(*e);
    while (auto e = p.next(t0 + 1s)) out.push_back(*e);
    EXPECT_FALSE(p.pending());
    return out;
}

std::string show(const std::vector<InputEvent>& events) {
    std::string s;
    char buf[64];
    for (const InputEvent& e : events) {
        if (e.kind == Kind::Key)
            std::snprintf(buf, sizeof buf, "[key %04X mods %X]", e.key.keyCode, e.key.modifiers);
        else
            std::snprintf(buf, sizeof buf, "[mouse %d at %d,%d buttons %X mods %X]",
                          int(e.mouse.action), e.mouse.x, e.mouse.y, e.mouse.buttons,
                          e.mouse.modifiers);
        s += buf;
    }
    return s;
}

struct KeyCase {
    std::string_view bytes;
    std::uint16_t code;
    std::uint8_t mods;
};

// clang-format off
const KeyCase kKeyCases[] = {
    // printable characters with their scan codes
    {"a", 0x1E61, 0}, {"A", 0x1E41, 0}, {"z", 0x2C7A, 0}, {"Q", 0x1051, 0}, {" ", kbSpace, 0},
    {"1", 0x0231, 0}, {"0", 0x0B30, 0}, {"!", 0x0221, 0}, {"-", 0x0C2D, 0}, {"=", 0x0D3D, 0},
    {"/", 0x352F, 0}, {"~", 0x297E, 0}, {"\\", 0x2B5C, 0}, {"\"", 0x2822, 0}, {"[", 0x1A5B, 0},
    // control characters
    {"\r", kbEnter, 0}, {"\t", kbTab, 0}, {"\x7F", kbBack, 0}, {"\x08", kbBack, 0},
    {"\x01", 0x1E01, kCtrl}, {"\x03", 0x2E03, kCtrl}, {"\x11", 0x1011, kCtrl},
    {"\x13", 0x1F13, kCtrl}, {"\x1A", 0x2C1A, kCtrl}, {"\x0A", 0x240A, kCtrl},
    {std::string_view("\0", 1), 0x0300, kCtrl}, {"\x1C", 0x2B1C, kCtrl}, {"\x1F", 0x0C1F, kCtrl},
    // Alt as an Esc prefix
    {"\x1Bx", 0x2D00, kAlt}, {"\x1BX", 0x2D00, kAlt}, {"\x1Bo", 0x1800, kAlt},
    {"\x1B" "1", 0x7800, kAlt}, {"\x1B" "9", 0x8000, kAlt}, {"\x1B" "0", 0x8100, kAlt},
    {"\x1B-", kbAltMinus, kAlt}, {"\x1B=", kbAltEqual, kAlt}, {"\x1B ", kbAltSpace, kAlt},
    {"\x1B\r", 0x1C00, kAlt}, {"\x1B\x7F", 0x0E00, kAlt}, {"\x1B\x18", 0x2D00, kAlt | kCtrl},
    {"\x1B[A", kbUp, 0},
    // cursor keys, CSI and SS3 forms
    {"\x1B[A", kbUp, 0}, {"\x1BOA", kbUp, 0}, {"\x1B[B", kbDown, 0}, {"\x1BOB", kbDown, 0},
    {"\x1B[C", kbRight, 0}, {"\x1BOC", kbRight, 0}, {"\x1B[D", kbLeft, 0}, {"\x1BOD", kbLeft, 0},
    {"\x1B[H", kbHome, 0}, {"\x1BOH", kbHome, 0}, {"\x1B[F", kbEnd, 0}, {"\x1BOF", kbEnd, 0},
    {"\x1B[1~", kbHome, 0}, {"\x1B[7~", kbHome, 0}, {"\x1B[4~", kbEnd, 0}, {"\x1B[8~", kbEnd, 0},
    {"\x1B[2~", kbIns, 0}, {"\x1B[3~", kbDel, 0}, {"\x1B[5~", kbPgUp, 0}, {"\x1B[6~", kbPgDn, 0},
    // function keys
    {"\x1BOP", kbF1, 0}, {"\x1BOQ", kbF2, 0}, {"\x1BOR", kbF3, 0}, {"\x1BOS", kbF4, 0},
    {"\x1B[11~", kbF1, 0}, {"\x1B[12~", kbF2, 0}, {"\x1B[13~", kbF3, 0}, {"\x1B[14~", kbF4, 0},
    {"\x1B[15~", kbF5, 0}, {"\x1B[17~", kbF6, 0}, {"\x1B[18~", kbF7, 0}, {"\x1B[19~", kbF8, 0},
    {"\x1B[20~", kbF9, 0}, {"\x1B[21~", kbF10, 0}, {"\x1B[23~", kbF11, 0}, {"\x1B[24~", kbF12, 0},
    {"\x1B[[A", kbF1, 0}, {"\x1B[[C", kbF3, 0}, {"\x1B[[E", kbF5, 0},
    // with Shift, Ctrl and Alt
    {"\x1B[1;2P", kbShiftF1, kShift}, {"\x1B[1;2Q", 0x5500, kShift},
    {"\x1B[17;2~", kbShiftF6, kShift}, {"\x1B[21;2~", kbShiftF10, kShift},
    {"\x1B[15;5~", kbCtrlF5, kCtrl}, {"\x1B[1;5P", kbCtrlF1, kCtrl},
    {"\x1B[1;3R", kbAltF3, kAlt}, {"\x1B[21;3~", kbAltF10, kAlt}, {"\x1BO5P", kbCtrlF1, kCtrl},
    {"\x1B[1;6P", kbCtrlF1, kCtrl | kShift}, {"\x1B[1;7P", kbAltF1, kAlt | kCtrl},
    {"\x1B[23;2~", 0x8700, kShift}, {"\x1B[24;5~", 0x8A00, kCtrl}, {"\x1B[24;3~", 0x8C00, kAlt},
    {"\x1B[1;5D", kbCtrlLeft, kCtrl}, {"\x1B[1;5C", kbCtrlRight, kCtrl},
    {"\x1B[1;5A", 0x8D00, kCtrl}, {"\x1B[1;5B", 0x9100, kCtrl}, {"\x1B[1;3A", 0x9800, kAlt},
    {"\x1B[1;9A", 0x9800, kAlt},  // Meta counts as Alt
    {"\x1B[1;2A", kbUp, kShift}, {"\x1B[1;2D", kbLeft, kShift}, {"\x1BO2D", kbLeft, kShift},
    {"\x1B[1;5H", kbCtrlHome, kCtrl}, {"\x1B[1;5F", kbCtrlEnd, kCtrl},
    {"\x1B[5;5~", kbCtrlPgUp, kCtrl}, {"\x1B[6;5~", kbCtrlPgDn, kCtrl},
    {"\x1B[2;2~", kbShiftIns, kShift}, {"\x1B[3;2~", kbShiftDel, kShift},
    {"\x1B[2;5~", kbCtrlIns, kCtrl}, {"\x1B[3;5~", kbCtrlDel, kCtrl},
    {"\x1B[Z", kbShiftTab, kShift},
    {"\x1B\x1B[A", 0x9800, kAlt}, {"\x1B\x1BOP", kbAltF1, kAlt}, {"\x1B\x1B[[B", 0x6900, kAlt},
    // keys reported by code point with modifiers
    {"\x1B[27u", kbEsc, 0}, {"\x1B[97;5u", 0x1E01, kCtrl}, {"\x1B[97;3u", 0x1E00, kAlt},
    {"\x1B[49;3u", 0x7800, kAlt}, {"\x1B[13;5u", kbCtrlEnter, kCtrl},
    {"\x1B[9;2u", kbShiftTab, kShift}, {"\x1B[97;2u", 0x1E41, kShift},
    {"\x1B[27;5;97~", 0x1E01, kCtrl}, {"\x1B[27;3;120~", 0x2D00, kAlt},
    // characters typed as UTF-8 come as their CP437 byte with scan code 0
    {"é", 0x0082, 0}, {"≡", 0x00F0, 0}, {"ß", 0x00E1, 0}, {"\u00A0", 0x00FF, 0},
    {"\x1B" "é", 0x0082, kAlt},
    // the keypad in application mode
    {"\x1BOM", kbEnter, 0}, {"\x1BOp", 0x0B30, 0}, {"\x1BOk", 0x0D2B, 0},
};
// clang-format on

TEST(InputParser, KeysFromTheTable) {
    for (const KeyCase& c : kKeyCases) {
        auto events = parseAll(c.bytes);
        ASSERT_EQ(events.size(), 1u)
            << testing::PrintToString(std::string(c.bytes)) << " gave " << show(events);
        EXPECT_EQ(events[0].kind, Kind::Key);
        EXPECT_EQ(events[0].key.keyCode, c.code)
            << testing::PrintToString(std::string(c.bytes)) << " gave " << show(events);
        EXPECT_EQ(events[0].key.modifiers, c.mods)
            << testing::PrintToString(std::string(c.bytes)) << " gave " << show(events);
    }
}

TEST(InputParser, SequencesSplitAtEveryByteGiveTheSameKey) {
    for (const KeyCase& c : kKeyCases) {
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            InputParser p;
            p.feed(c.bytes.substr(0, cut), t0);
            EXPECT_FALSE(p.next(t0 + 5ms).has_value())
                << testing::PrintToString(std::string(c.bytes)) << " cut at " << cut;
            p.feed(c.bytes.substr(cut), t0 + 9ms);
            auto e = p.next(t0 + 9ms);
            ASSERT_TRUE(e.has_value()) << testing::PrintToString(std::string(c.bytes));
            EXPECT_EQ(e->key.keyCode, c.code)
                << testing::PrintToString(std::string(c.bytes)) << " cut at " << cut;
            EXPECT_FALSE(p.next(t0 + 1s).has_value());
        }
    }
}

// Bytes arriving at times (ms after t0), the events asked for at a time, with
// a given wait for the rest of a sequence.
TEST(InputParser, LoneEscWaitsOnlyForTheDelay) {
    struct Feed {
        std::string_view bytes;
        int at;
    };
    struct Case {
        int delayMs;
        std::vector<Feed> feeds;
        int askAt;
        std::vector<std::uint16_t> keys;
        int msLeft;  // msUntilTimeout when asked; -1 nothing pending
    };
    const Case cases[] = {
        {10, {{"\x1B", 0}}, 0, {}, 10},
        {10, {{"\x1B", 0}}, 9, {}, 1},
        {10, {{"\x1B", 0}}, 10, {kbEsc}, -1},  // the default: 10 ms
        {30, {{"\x1B", 0}}, 29, {}, 1},
        {30, {{"\x1B", 0}}, 30, {kbEsc}, -1},
        {0, {{"\x1B", 0}}, 0, {kbEsc}, -1},                       // ESCDELAY=0: no wait at all
        {10, {{"\x1B", 0}, {"x", 9}}, 9, {0x2D00}, -1},           // Alt+X within the delay
        {10, {{"\x1B", 0}, {"x", 10}}, 10, {kbEsc, 0x2D78}, -1},  // too late: Esc, then x
        {10, {{"\x1B[", 0}, {"A", 5}}, 5, {kbUp}, -1},
        {1000, {{"\x1B", 0}, {"[A", 900}}, 900, {kbUp}, -1},
        // The extended key protocol sends the Esc key as a sequence of its own.
        {10, {{"\x1B[?1u", 0}, {"\x1B[27u", 0}}, 0, {kbEsc}, -1},
        {10, {{"\x1B[?1u", 0}, {"\x1B[27u\x1B[27u", 0}}, 0, {kbEsc, kbEsc}, -1},
    };
    for (const Case& c : cases) {
        InputParser p(true, std::chrono::milliseconds(c.delayMs));
        for (const Feed& f : c.feeds) p.feed(f.bytes, t0 + std::chrono::milliseconds(f.at));
        const TimePoint ask = t0 + std::chrono::milliseconds(c.askAt);
        std::vector<std::uint16_t> keys;
        while (auto e = p.next(ask)) keys.push_back(e->key.keyCode);
        const std::string what = testing::PrintToString(std::string(c.feeds[0].bytes)) + " delay " +
                                 std::to_string(c.delayMs) + " asked at " + std::to_string(c.askAt);
        EXPECT_EQ(keys, c.keys) << what;
        EXPECT_EQ(p.msUntilTimeout(ask), c.msLeft) << what;
    }
}

TEST(InputParser, EscDelayFromTheEnvironment) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 10}, {"", 10},    {"0", 0},     {"25", 25},  {"1000", 1000},
        {"-5", 10},    {"abc", 10}, {"12ms", 10}, {" 12", 10}, {"99999999999", 10},
    };
    for (const auto& [value, ms] : cases)
        EXPECT_EQ(InputParser::escDelayFrom(value).count(), ms) << (value ? value : "unset");
}

TEST(InputParser, AnswersToTheTerminalQuestions) {
    InputParser p;
    p.feed("\x1B[2;3R\x1B[1;2Ra\x1B[?64;1;2c", t0);
    p.settle(t0);
    EXPECT_EQ(p.cursorReport(), (InputParser::Position{2, 3}));
    EXPECT_TRUE(p.attributesAnswered());
    // The answers give no keys; Shift+F3, which reads like a report from row 1, stays a key.
    std::vector<std::uint16_t> keys;
    while (auto e = p.next(t0)) keys.push_back(e->key.keyCode);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x5600, 0x1E61}));
}

TEST(InputParser, UnfinishedSequencesAfterTheDelay) {
    struct Case {
        std::string_view bytes;
        std::string_view expect;
    };
    char buf[64];
    auto key = [&buf](std::uint16_t c, std::uint8_t m = 0) {
        std::snprintf(buf, sizeof buf, "[key %04X mods %X]", c, m);
        return std::string(buf);
    };
    const std::string altBracket = key(0x1A00, kAlt), altO = key(0x1800, kAlt), esc = key(kbEsc);
    const std::pair<std::string_view, std::string> cases[] = {
        {"\x1B[", altBracket},    // Esc and '[' typed: Alt+[
        {"\x1BO", altO},          // Alt+Shift+O
        {"\x1B[1;5", ""},         // cut-off sequence: dropped
        {"\x1B[<0;10", ""},       // cut-off mouse report
        {"\xE2\x89", ""},         // cut-off UTF-8 character
        {"\x1B\x1B", esc + esc},  // Esc pressed twice
        {"\x1B\x1B\x1B", esc + esc + esc},
    };
    for (const auto& [bytes, expect] : cases)
        EXPECT_EQ(show(parseAll(bytes)), expect) << testing::PrintToString(std::string(bytes));
}

TEST(InputParser, EventsInARow) {
    auto events = parseAll("ab\x1B[Ac\x1B[1;5D\x1Bx\r");
    const std::uint16_t expect[] = {0x1E61, 0x3062, kbUp, 0x2E63, kbCtrlLeft, 0x2D00, kbEnter};
    ASSERT_EQ(events.size(), std::size(expect)) << show(events);
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].key.keyCode, expect[i]);
}

TEST(InputParser, UnknownAndMalformedSequencesAreSwallowedWhole) {
    struct Case {
        std::string_view bytes;
        std::string_view typed;  // the characters that must remain, '#' for a key without one
    };
    const Case cases[] = {
        {"\x1B[?1;2c", ""},              // device attributes reply
        {"\x1B[>41;380;0c", ""},         // secondary attributes
        {"\x1B[99~", ""},                // unknown tilde key
        {"\x1B[1;2$y", ""},              // reply with an intermediate byte
        {"\x1B[I\x1B[O", ""},            // focus in and out
        {"\x1B[E\x1B[1;5E", ""},         // keypad centre
        {"\x1B[200~hi\x1B[201~", "hi"},  // paste brackets
        {"\x1B[12\rx", "\rx"},           // broken off by Enter
        {"\x1B[1;\x1B[A", "#"},          // broken off by the next sequence
        {"\x1B[<0;5M", ""},              // mouse report short of a number
        {"\x1B[<66;5;5M", ""},           // sideways wheel
        {"\x1B[[Z", ""},
        {"\x1BOZ", ""},
        {"x\xFFy\x80z", "xyz"},  // bytes that are no UTF-8
        {"x日y", "xy"},          // a character CP437 lacks
        {"\x1B[57441u", ""},     // a modifier key by itself
    };
    for (const Case& c : cases) {
        auto events = parseAll(c.bytes);
        std::string typed;
        for (const InputEvent& e : events) {
            ASSERT_EQ(e.kind, Kind::Key) << testing::PrintToString(std::string(c.bytes));
            typed.push_back(e.key.keyCode & 0xFF ? char(e.key.keyCode & 0xFF) : '#');
        }
        EXPECT_EQ(typed, c.typed) << testing::PrintToString(std::string(c.bytes)) << " gave "
                                  << show(events);
    }
}

TEST(InputParser, OverlongSequenceIsSwallowedToItsEnd) {
    std::string bytes = "\x1B[" + std::string(500, '1') + ";" + std::string(300, '2') + "Ax";
    auto events = parseAll(bytes);
    ASSERT_EQ(events.size(), 1u) << show(events);
    EXPECT_EQ(events[0].key.keyCode, 0x2D78);
}

TEST(InputParser, ProtocolFlagsReply) {
    InputParser p;
    EXPECT_FALSE(p.keyProtocolFlags().has_value());
    p.feed("\x1B[?11u", t0);
    EXPECT_FALSE(p.next(t0).has_value());
    EXPECT_EQ(p.keyProtocolFlags(), 11);
}

// After the terminal said it speaks the extended key protocol with the flags
// asked for, every key comes as a sequence, with releases and the modifier
// keys themselves.
TEST(InputParser, ExtendedKeyProtocolKeys) {
    const KeyCase cases[] = {
        {"\x1B[97u", 0x1E61, 0},
        {"\x1B[97;2;65u", 0x1E41, kShift},
        {"\x1B[49;2;33u", 0x0221, kShift},
        {"\x1B[97;65;65u", 0x1E41, 0},  // Caps Lock: its text
        {"\x1B[97;1:2u", 0x1E61, 0},
        {"\x1B[111;3u", 0x1800, kAlt},
        {"\x1B[97;5u", 0x1E01, kCtrl},
        {"\x1B[32u", kbSpace, 0},
        {"\x1B[13u", kbEnter, 0},
        {"\x1B[27u", kbEsc, 0},
        {"\x1B[127u", kbBack, 0},
        {"\x1B[9;2u", kbShiftTab, kShift},
        {"\x1B[1;1:1A", kbUp, 0},
        {"\x1B[15;5~", kbCtrlF5, kCtrl},
        {"\x1B[1;9A", kbUp, 0},  // Super is no PC key
        {"\x1B[57400;129;49u", 0x0231, 0},
        {"\x1B[57417u", kbLeft, 0},
        {"\x1B[57414u", kbEnter, 0},
        {"\x1B[57413u", 0x0D2B, 0},
        {"\x1B[49:33;2u", 0x0221, kShift},  // no text: the shifted key
        {"\x1B[49:33;2;33u", 0x0221, kShift},
        {"\x1B[97:65;6u", 0x1E01, kShift | kCtrl},
    };
    for (const KeyCase& c : cases) {
        InputParser p;
        p.feed("\x1B[?31u", t0);
        p.feed(c.bytes, t0);
        std::vector<InputEvent> events;
        while (auto e = p.next(t0 + 1s)) events.push_back(*e);
        ASSERT_EQ(events.size(), 1u)
            << testing::PrintToString(std::string(c.bytes)) << " gave " << show(events);
        EXPECT_EQ(events[0].key.keyCode, c.code) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(events[0].key.modifiers, c.mods) << testing::PrintToString(std::string(c.bytes));
    }
    // Releases, lock keys and modifier keys type nothing.
    for (std::string_view bytes : {"\x1B[97;1:3u", "\x1B[1;1:3A", "\x1B[5;1:3~", "\x1B[57358u",
                                   "\x1B[57441;2u", "\x1B[57441;1:3u"}) {
        InputParser p;
        p.feed("\x1B[?31u", t0);
        p.feed(bytes, t0);
        EXPECT_FALSE(p.next(t0 + 1s).has_value()) << testing::PrintToString(std::string(bytes));
    }
}

TEST(InputParser, ExtendedKeyProtocolTellsWhichModifiersAreHeld) {
    InputParser p;
    auto feed = [&](std::string_view bytes) {
        p.feed(bytes, t0);
        while (p.next(t0 + 1s)) {
        }
    };
    feed("\x1B[?1u");  // a terminal that reports no releases
    EXPECT_FALSE(p.reportsHeldModifiers());
    feed("\x1B[?31u");
    EXPECT_TRUE(p.reportsHeldModifiers());
    EXPECT_FALSE(p.takeHeldChange());
    feed("\x1B[57443u");  // left Alt down
    EXPECT_EQ(p.heldModifiers(), kAlt);
    EXPECT_TRUE(p.takeHeldChange());
    EXPECT_FALSE(p.takeHeldChange()) << "told once";
    feed("\x1B[57443;3:2u");  // its repeat changes nothing
    EXPECT_FALSE(p.takeHeldChange());
    feed("\x1B[57443;1:3u");
    EXPECT_EQ(p.heldModifiers(), 0);
    EXPECT_TRUE(p.takeHeldChange());
    // Both Shift keys down, the left one up: the right one still holds.
    feed("\x1B[57441;2u\x1B[57447;2u\x1B[57441;2:3u");
    EXPECT_EQ(p.heldModifiers(), kbRightShift);
    // A key without Shift: its release went missing.
    feed("\x1B[97u");
    EXPECT_EQ(p.heldModifiers(), 0);
    // A key with Ctrl whose press was not seen counts as left Ctrl held.
    feed("\x1B[97;5u");
    EXPECT_EQ(p.heldModifiers(), kCtrl);
    feed("\x1B[57442;5:3u\x1B[97;1:3u");
    EXPECT_EQ(p.heldModifiers(), 0);
}

struct MouseCase {
    std::string_view bytes;
    MouseAction action;
    int x, y;
    std::uint8_t buttons, mods;
};

TEST(InputParser, SgrMouseReports) {
    using A = MouseAction;
    // One sequence of reports through one parser, since held buttons carry over.
    const MouseCase cases[] = {
        {"\x1B[<0;10;5M", A::Down, 9, 4, mbLeftButton, 0},
        {"\x1B[<32;11;5M", A::Move, 10, 4, mbLeftButton, 0},  // drag
        {"\x1B[<32;12;6M", A::Move, 11, 5, mbLeftButton, 0},
        {"\x1B[<0;12;6m", A::Up, 11, 5, 0, 0},
        {"\x1B[<2;1;1M", A::Down, 0, 0, mbRightButton, 0},
        {"\x1B[<2;1;1m", A::Up, 0, 0, 0, 0},
        {"\x1B[<1;3;3M", A::Down, 2, 2, mbMiddleButton, 0},
        {"\x1B[<1;3;3m", A::Up, 2, 2, 0, 0},
        {"\x1B[<64;3;4M", A::WheelUp, 2, 3, 0, 0},
        {"\x1B[<65;3;4M", A::WheelDown, 2, 3, 0, 0},
        {"\x1B[<4;1;1M", A::Down, 0, 0, mbLeftButton, kShift},
        {"\x1B[<0;1;1m", A::Up, 0, 0, 0, 0},
        {"\x1B[<8;1;1M", A::Down, 0, 0, mbLeftButton, kAlt},
        {"\x1B[<16;1;1m", A::Up, 0, 0, 0, kCtrl},
        {"\x1B[<28;200;100M", A::Down, 199, 99, mbLeftButton, kShift | kAlt | kCtrl},
        {"\x1B[<35;7;7M", A::Move, 6, 6, 0, 0},            // motion with no button
        {"\x1B[<0;0;0M", A::Down, 0, 0, mbLeftButton, 0},  // bad cells clamp to the screen
        {"\x1B[<0;1;1m", A::Up, 0, 0, 0, 0},
        // the old form: Esc [ M and three bytes, values plus 32
        {"\x1B[M\x20\x25\x23", A::Down, 4, 2, mbLeftButton, 0},
        {"\x1B[M\x40\x26\x23", A::Move, 5, 2, mbLeftButton, 0},
        {"\x1B[M\x23\x26\x23", A::Up, 5, 2, 0, 0},
        {"\x1B[M\x61\x21\x21", A::WheelDown, 0, 0, 0, 0},
    };
    InputParser p;
    for (const MouseCase& c : cases) {
        p.feed(c.bytes, t0);
        auto e = p.next(t0);
        ASSERT_TRUE(e.has_value()) << testing::PrintToString(std::string(c.bytes));
        std::string where = testing::PrintToString(std::string(c.bytes)) + " gave " + show({*e});
        ASSERT_EQ(e->kind, Kind::Mouse) << where;
        EXPECT_EQ(e->mouse.action, c.action) << where;
        EXPECT_EQ(e->mouse.x, c.x) << where;
        EXPECT_EQ(e->mouse.y, c.y) << where;
        EXPECT_EQ(e->mouse.buttons, c.buttons) << where;
        EXPECT_EQ(e->mouse.modifiers, c.mods) << where;
        EXPECT_FALSE(p.next(t0 + 1s).has_value());
    }
}

TEST(InputParser, Latin1WhenTheTerminalIsNotUtf8) {
    InputParser p(false);
    p.feed("\xE9\x85\xF1", t0);  // é, a C1 control, ñ
    auto first = p.next(t0), second = p.next(t0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->key.keyCode, 0x0082);
    EXPECT_EQ(second->key.keyCode, 0x00A4);
    EXPECT_FALSE(p.next(t0 + 1s).has_value());
}

TEST(InputParser, RandomBytesNeverCrashOrMakeEmptyEvents) {
    std::mt19937 rng(437);
    // Bytes that sequences are made of come more often than the rest.
    const std::string alphabet =
        "\x1B\x1B\x1B[[[OO<;;;:0123456789MmuABCDHFPQRSZ~?$ \r\x7F\xC3\xE2\x80";
    for (int round = 0; round < 3000; ++round) {
        InputParser p(round % 5 != 0);
        TimePoint now = t0;
        int length = 1 + int(rng() % 40);
        std::string bytes;
        for (int i = 0; i < length; ++i)
            bytes.push_back(rng() % 3 ? alphabet[rng() % alphabet.size()] : char(rng() % 256));
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t piece = 1 + rng() % 6;
            p.feed(std::string_view(bytes).substr(at, piece), now);
            at += piece;
            now += std::chrono::milliseconds(rng() % 50);
            while (auto e = p.next(now)) {
                if (e->kind == Kind::Key) {
                    EXPECT_NE(e->key.keyCode, 0) << testing::PrintToString(bytes);
                } else {
                    ASSERT_EQ(e->kind, Kind::Mouse);
                    EXPECT_GE(e->mouse.x, 0);
                    EXPECT_GE(e->mouse.y, 0);
                    EXPECT_LE(e->mouse.x, 1'000'000);
                }
            }
            int wait = p.msUntilTimeout(now);
            EXPECT_LE(wait, 10);
        }
        while (p.next(now + 1s)) {
        }
        EXPECT_FALSE(p.pending()) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace platform
