/*
 * Feeds hand-made Windows console records to ConsoleInput and compares the resulting events as
 * text. Small builders fill in the records, run passes a list of them through one new translator,
 * and show prints what comes out. The translator remembers things between records, such as half a
 * surrogate pair, the buttons down and the modifiers held, so the order within a list matters and
 * each list starts fresh. The last test keeps its own translator because it also asks for the held
 * modifiers.
 */
#include "platform/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;
using R = ConsoleRecord;

// Windows reports AltGr as right Alt together with left Ctrl, so this pair has to be told apart
// from a real Ctrl+Alt. Right Alt alone still counts as Alt, as the Alt+F3 case shows.
constexpr std::uint32_t kShift = console::kShift, kCtrl = console::kLeftCtrl,
                        kAlt = console::kLeftAlt, kAltGr = console::kRightAlt | console::kLeftCtrl;

// The unit is one UTF-16 unit, 0 for a key without a character, so a character beyond the basic
// plane takes two records. A repeat of 3 stands for three presses in one record.
R keyDown(std::uint16_t vk, char16_t unit, std::uint32_t state = 0, std::uint16_t repeat = 1) {
    R r;
    r.kind = R::Kind::Key;
    r.keyDown = true;
    r.virtualKey = vk;
    r.unit = unit;
    r.controlKeys = state;
    r.repeat = repeat;
    return r;
}

// The unit matters here too: when Alt goes up after keypad digits, that record carries the
// character they made.
R keyUp(std::uint16_t vk, char16_t unit, std::uint32_t state = 0) {
    R r = keyDown(vk, unit, state);
    r.keyDown = false;
    return r;
}

// The buttons are those down after the event, not the one that changed. For a wheel record the
// high word holds the signed turn instead.
R mouseRecord(int x, int y, std::uint32_t buttons, std::uint32_t flags, std::uint32_t state = 0) {
    R r;
    r.kind = R::Kind::Mouse;
    r.x = x;
    r.y = y;
    r.buttons = buttons;
    r.flags = flags;
    r.controlKeys = state;
    return r;
}

// A key code prints as four hex digits, scan code then character: 1E61 is scan code 1Eh with 61h,
// the letter a.
std::string show(const std::vector<InputEvent>& events) {
    std::string s;
    char buf[64];
    for (const InputEvent& e : events) {
        if (e.kind == Kind::Key)
            std::snprintf(buf, sizeof buf, "[key %04X mods %X]", e.key.keyCode, e.key.modifiers);
        else if (e.kind == Kind::Resize)
            std::snprintf(buf, sizeof buf, "[resize %dx%d]", e.resize.width, e.resize.height);
        else
            std::snprintf(buf, sizeof buf, "[mouse %d at %d,%d buttons %X mods %X]",
                          int(e.mouse.action), e.mouse.x, e.mouse.y, e.mouse.buttons,
                          e.mouse.modifiers);
        s += buf;
    }
    return s;
}

std::string run(const std::vector<R>& records) {
    ConsoleInput input;
    std::vector<InputEvent> all;
    for (const R& r : records) {
        auto events = input.translate(r);
        all.insert(all.end(), events.begin(), events.end());
    }
    return show(all);
}

// Each case: the records of one key (or of a pair of surrogates), the events
// they make, as the PC's key codes.
TEST(ConsoleInput, KeysBecomeThePcKeyCodes) {
    // The mods are 2 for Shift, 4 for Ctrl and 8 for Alt, so C is Ctrl with Alt. Alt clears the
    // character half, as in 2D00 for Alt+X. A character beyond ASCII has no scan code and uses its
    // CP437 byte, so é gives 0082. AltGr+Q typing @ gives 0340 with no mods, the code of the US
    // key for @, not of Q.
    const struct {
        const char* what;
        std::vector<R> records;
        const char* events;
    } cases[] = {
        {"letter", {keyDown('A', u'a')}, "[key 1E61 mods 0]"},
        {"shifted letter", {keyDown('A', u'A', kShift)}, "[key 1E41 mods 2]"},
        {"digit", {keyDown('1', u'1')}, "[key 0231 mods 0]"},
        {"Enter", {keyDown(0x0D, u'\r')}, "[key 1C0D mods 0]"},
        {"Ctrl+Enter", {keyDown(0x0D, u'\n', kCtrl)}, "[key 1C0A mods 4]"},
        {"Esc", {keyDown(0x1B, 0x1B)}, "[key 011B mods 0]"},
        {"Tab and Shift+Tab",
         {keyDown(0x09, u'\t'), keyDown(0x09, u'\t', kShift)},
         "[key 0F09 mods 0][key 0F00 mods 2]"},
        {"Backspace", {keyDown(0x08, 0x08)}, "[key 0E08 mods 0]"},
        {"Ctrl+C is a key", {keyDown('C', 0x03, kCtrl)}, "[key 2E03 mods 4]"},
        {"Ctrl+]", {keyDown(0xDD, 0x1D, kCtrl)}, "[key 1B1D mods 4]"},
        {"Alt+X", {keyDown('X', u'x', kAlt)}, "[key 2D00 mods 8]"},
        {"Alt+1", {keyDown('1', u'1', kAlt)}, "[key 7800 mods 8]"},
        {"Alt+-", {keyDown(0xBD, u'-', kAlt)}, "[key 8200 mods 8]"},
        {"F2", {keyDown(0x71, 0)}, "[key 3C00 mods 0]"},
        {"Shift+F1", {keyDown(0x70, 0, kShift)}, "[key 5400 mods 2]"},
        {"Alt+F3", {keyDown(0x72, 0, console::kRightAlt)}, "[key 6A00 mods 8]"},
        {"F12", {keyDown(0x7B, 0)}, "[key 8600 mods 0]"},
        {"Ctrl+Right", {keyDown(0x27, 0, console::kRightCtrl)}, "[key 7400 mods 4]"},
        {"Del", {keyDown(0x2E, 0)}, "[key 5300 mods 0]"},
        {"Shift+Ins", {keyDown(0x2D, 0, kShift)}, "[key 0500 mods 2]"},
        {"PgDn", {keyDown(0x22, 0)}, "[key 5100 mods 0]"},
        {"held key repeats",
         {keyDown(0x28, 0, 0, 3)},
         "[key 5000 mods 0][key 5000 mods 0][key 5000 mods 0]"},
        {"AltGr types the layout's character", {keyDown('Q', u'@', kAltGr)}, "[key 0340 mods 0]"},
        {"AltGr beyond ASCII", {keyDown('E', u'\u00E9', kAltGr)}, "[key 0082 mods 0]"},
        {"Ctrl+Alt+letter without a character",
         {keyDown('A', 0, kCtrl | kAlt)},
         "[key 1E00 mods C]"},
        {"character beyond ASCII", {keyDown(0xDE, u'\u00E4')}, "[key 0084 mods 0]"},
        {"Alt and keypad digits: the character as Alt goes up",
         {keyDown(0x12, 0, kAlt), keyDown(0x61, 0, kAlt), keyUp(0x61, 0, kAlt),
          keyUp(0x12, u'\u00FC')},
         "[key 0081 mods 0]"},
        // No character beyond the basic plane has a PC form.
        {"surrogate pair without a PC character",
         {keyDown(0xE7, 0xD83D), keyDown(0xE7, 0xDE00)},
         ""},
        {"lone low surrogate", {keyDown(0xE7, 0xDE00)}, ""},
        {"half a pair, then a letter",
         {keyDown(0xE7, 0xD83D), keyDown('A', u'a')},
         "[key 1E61 mods 0]"},
        {"a pair, then a letter",
         {keyDown(0xE7, 0xD83D), keyDown(0xE7, 0xDE00), keyDown(0xE7, 0xDE00), keyDown('B', u'b')},
         "[key 3062 mods 0]"},
        {"keys going up and modifiers alone",
         {keyDown(0x10, 0, kShift), keyUp('A', u'A', kShift), keyUp(0x10, 0), keyDown(0x14, 0)},
         ""},
        {"no character, no special key", {keyDown(0x5D, 0)}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.records), c.events) << c.what;
}

TEST(ConsoleInput, MouseButtonsWheelAndMoves) {
    using namespace console;
    // Actions print as 0 for a press, 1 for a release and 2 for a move. Press and release are
    // found by comparing the buttons with those of the record before.
    EXPECT_EQ(run({mouseRecord(3, 4, kLeftButton, 0), mouseRecord(5, 4, kLeftButton, kMoved),
                   mouseRecord(5, 4, 0, 0)}),
              "[mouse 0 at 3,4 buttons 1 mods 0][mouse 2 at 5,4 buttons 1 mods 0]"
              "[mouse 1 at 5,4 buttons 0 mods 0]");
    // Each changed button gets an event of its own. Right is 2 and middle 4, so both down is 6;
    // when one record lets go of both, the lower bit goes first, 6 to 4 to 0.
    EXPECT_EQ(run({mouseRecord(1, 1, kRightButton, 0, kShift),
                   mouseRecord(1, 1, kRightButton | kMiddleButton, 0), mouseRecord(1, 1, 0, 0)}),
              "[mouse 0 at 1,1 buttons 2 mods 2][mouse 0 at 1,1 buttons 6 mods 0]"
              "[mouse 1 at 1,1 buttons 4 mods 0][mouse 1 at 1,1 buttons 0 mods 0]");
    // The second press of a double click comes flagged; it is a press like any.
    EXPECT_EQ(run({mouseRecord(2, 2, kLeftButton, 0), mouseRecord(2, 2, 0, 0),
                   mouseRecord(2, 2, kLeftButton, kDoubleClick)}),
              "[mouse 0 at 2,2 buttons 1 mods 0][mouse 1 at 2,2 buttons 0 mods 0]"
              "[mouse 0 at 2,2 buttons 1 mods 0]");
    // The high word 0078h is +120, one notch up, and FF88h is -120, one notch down; they print as
    // actions 3 and 4. The turn must not leak into the buttons, which stay 0. The sideways wheel
    // makes no event, so four records give three.
    EXPECT_EQ(
        run({mouseRecord(0, 9, 0x00780000u, kWheeled), mouseRecord(0, 9, 0xFF880000u, kWheeled),
             mouseRecord(0, 9, 0x00780000u, kHorizontalWheel), mouseRecord(7, 7, 0, kMoved)}),
        "[mouse 3 at 0,9 buttons 0 mods 0][mouse 4 at 0,9 buttons 0 mods 0]"
        "[mouse 2 at 7,7 buttons 0 mods 0]");
}

TEST(ConsoleInput, HeldModifiersFollowTheRecordsAndFocus) {
    ConsoleInput input;
    // A modifier alone makes no event, so its state can be read only through heldModifiers.
    EXPECT_TRUE(input.translate(keyDown(0x11, 0, kCtrl)).empty());
    EXPECT_EQ(input.heldModifiers(), kbCtrlShift);
    EXPECT_TRUE(input.takeHeldChange());
    EXPECT_FALSE(input.takeHeldChange()) << "once per change";
    // The record does not say which Shift is down, and it is reported as the left one.
    input.translate(keyDown(0x10, 0, kCtrl | kShift));
    EXPECT_EQ(input.heldModifiers(), kbCtrlShift | kbLeftShift);
    R focus;
    focus.kind = R::Kind::Focus;
    input.translate(focus);
    EXPECT_EQ(input.heldModifiers(), 0) << "keys let go of in another window";
    EXPECT_TRUE(input.takeHeldChange());

    R size;
    size.kind = R::Kind::Size;
    size.width = 100;
    size.height = 30;
    EXPECT_EQ(show(input.translate(size)), "[resize 100x30]");
}

}  // namespace
}  // namespace platform
