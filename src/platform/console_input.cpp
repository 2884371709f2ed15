// Windows console input records to PC key codes and mouse events.
#include "platform/console_input.h"

#include <optional>

#include "platform/keys.h"
#include "platform/pc_keys.h"

namespace platform {
namespace {

// Virtual key codes, by their values.
enum : std::uint16_t {
    vkBack = 0x08,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkShift = 0x10,
    vkControl = 0x11,
    vkMenu = 0x12,  // Alt
    vkCapital = 0x14,
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkPrior = 0x21,
    vkNext = 0x22,
    vkEnd = 0x23,
    vkHome = 0x24,
    vkLeft = 0x25,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDown = 0x28,
    vkInsert = 0x2D,
    vkDelete = 0x2E,
    vkLeftWin = 0x5B,
    vkRightWin = 0x5C,
    vkF1 = 0x70,
    vkF12 = 0x7B,
    vkNumLock = 0x90,
    vkScroll = 0x91,
    vkLeftShift = 0xA0,
    vkRightMenu = 0xA5,
};

// Left and right Ctrl fold into one bit, as do the two Alts; Shift, which the console reports
// without a side, becomes left Shift.
std::uint8_t modifiersOf(std::uint32_t state) {
    std::uint8_t m = 0;
    if (state & console::kShift) m |= kbLeftShift;
    if (state & (console::kLeftCtrl | console::kRightCtrl)) m |= kbCtrlShift;
    if (state & (console::kLeftAlt | console::kRightAlt)) m |= kbAltShift;
    return m;
}

bool isModifierKey(std::uint16_t vk) {
    switch (vk) {
        case vkShift:
        case vkControl:
        case vkMenu:
        case vkCapital:
        case vkLeftWin:
        case vkRightWin:
        case vkNumLock:
        case vkScroll:
            return true;
        default:
            // The sided Shift, Ctrl and Alt codes run from 0xA0 to 0xA5 without a gap.
            return vk >= vkLeftShift && vk <= vkRightMenu;
    }
}

// The keys that carry no character: moving keys and F-keys, from the grey
// block and from the keypad without Num Lock alike.
std::optional<SpecialKey> specialOf(std::uint16_t vk) {
    switch (vk) {
        case vkPrior:
            return kSpecial[kPgUp];
        case vkNext:
            return kSpecial[kPgDn];
        case vkEnd:
            return kSpecial[kEnd];
        case vkHome:
            return kSpecial[kHome];
        case vkLeft:
            return kSpecial[kLeft];
        case vkUp:
            return kSpecial[kUp];
        case vkRight:
            return kSpecial[kRight];
        case vkDown:
            return kSpecial[kDown];
        case vkInsert:
            return kSpecial[kIns];
        case vkDelete:
            return kSpecial[kDel];
        default:
            // The codes are consecutive, so vkF12 gives 0x7B - 0x70 + 1 = 12.
            if (vk >= vkF1 && vk <= vkF12) return functionKey(vk - vkF1 + 1);
            return std::nullopt;
    }
}

InputEvent keyEvent(KeyInput key) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    return e;
}

}  // namespace

// The flag is raised here but not lowered, so a Shift pressed and let go before the flag is read
// still counts as a change.
void ConsoleInput::hold(std::uint8_t modifiers) {
    if (modifiers != held_) heldChanged_ = true;
    held_ = modifiers;
}

// A record may give no event, one or several. Held modifiers, buttons and half a surrogate pair
// stay in the object between calls, so records must be passed in the order they arrived.
std::vector<InputEvent> ConsoleInput::translate(const ConsoleRecord& record) {
    std::vector<InputEvent> out;
    switch (record.kind) {
        case ConsoleRecord::Kind::Key:
            key(record, out);
            break;
        case ConsoleRecord::Kind::Mouse:
            mouse(record, out);
            break;
        case ConsoleRecord::Kind::Size:
            out.push_back(InputEvent::resized(record.width, record.height));
            break;
        case ConsoleRecord::Kind::Focus:
            // Keys and buttons let go of elsewhere are never reported here.
            hold(0);
            // No Up event is sent; a button still down at the next mouse record is reported as a
            // new Down.
            buttons_ = 0;
            // A waiting first half must not pair with a second half that comes after the focus
            // change.
            highSurrogate_ = 0;
            break;
        case ConsoleRecord::Kind::Other:
            break;
    }
    return out;
}

void ConsoleInput::key(const ConsoleRecord& r, std::vector<InputEvent>& out) {
    hold(modifiersOf(r.controlKeys));
    if (!r.keyDown) {
        // A character typed as Alt and keypad digits comes as Alt goes up.
        if (r.virtualKey == vkMenu && r.unit >= 0x20)
            if (auto k = codePointKey(r.unit, 0)) out.push_back(keyEvent(*k));
        // Other releases give no event, though hold has already taken up the modifiers they leave.
        return;
    }
    if (isModifierKey(r.virtualKey)) return;
    std::uint8_t mods = modifiersOf(r.controlKeys);
    // AltGr (Ctrl and Alt together) typing a character of the layout: that
    // character, not a combination.
    const std::uint8_t ctrlAlt = kbCtrlShift | kbAltShift;
    // With AltGr and Q typing '@' (0x40), both bits go and Shift stays, so combined below is false
    // and '@' is sent as a plain character. Without this the letter branch would send Ctrl+Alt+Q.
    if ((mods & ctrlAlt) == ctrlAlt && r.unit >= 0x20) mods &= std::uint8_t(~ctrlAlt);

    std::optional<KeyInput> key;
    const std::uint16_t vk = r.virtualKey;
    const bool combined = (mods & (kbCtrlShift | kbAltShift)) != 0;
    if (auto special = specialOf(vk)) {
        key = specialKey(*special, mods);
    } else if (combined && vk >= 'A' && vk <= 'Z') {
        // Taken from the virtual key, as Ctrl turns the unit into a control byte: Ctrl+C arrives
        // with unit 3 but vk 'C', and becomes 'c' with the Ctrl bit.
        key = codePointKey('a' + (vk - 'A'), mods);
    } else if (combined && vk >= '0' && vk <= '9') {
        key = codePointKey(vk, mods);
    } else if (vk == vkReturn || vk == vkBack || vk == vkTab || vk == vkEscape || vk == vkSpace) {
        // Tab and Space fall through to vk, since their virtual key codes equal their character
        // codes.
        const int cp = vk == vkReturn ? '\r' : vk == vkBack ? 8 : vk == vkEscape ? 27 : vk;
        key = codePointKey(cp, mods);
    } else if (r.unit >= 0xD800 && r.unit < 0xDC00) {
        highSurrogate_ = r.unit;
        return;
    } else if (r.unit >= 0xDC00 && r.unit < 0xE000) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        // A second half with no first half before it makes no character.
        if (high == 0) return;
        // For example 0xD83D then 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        key = codePointKey(0x10000 + ((high - 0xD800) << 10) + (r.unit - 0xDC00), mods);
    } else if (r.unit > 0 && r.unit < 0x20) {
        // Ctrl with a punctuation key: the control byte the PC gives too.
        if (mods & kbCtrlShift) key = KeyInput{asciiKey(std::uint8_t(r.unit)).keyCode, mods};
    } else if (r.unit != 0) {
        key = codePointKey(r.unit, mods);
    }
    if (!key) return;
    // A repeat count of 0 still means one press; a count of 3 gives three equal events.
    for (int i = 0; i < (r.repeat ? r.repeat : 1); ++i) out.push_back(keyEvent(*key));
}

void ConsoleInput::mouse(const ConsoleRecord& r, std::vector<InputEvent>& out) {
    hold(modifiersOf(r.controlKeys));
    const std::uint8_t mods = modifiersOf(r.controlKeys);
    auto event = [&](MouseAction action, std::uint8_t buttons) {
        InputEvent e;
        e.kind = InputEvent::Kind::Mouse;
        e.mouse = {action, r.x, r.y, buttons, mods};
        out.push_back(e);
    };
    if (r.flags & console::kWheeled) {
        // The turn is the signed high word: 0xFF88 is -120, so WheelDown. The event carries the
        // remembered buttons_, as this record's button field is not read for buttons.
        const auto turn = static_cast<std::int16_t>(r.buttons >> 16);
        event(turn > 0 ? MouseAction::WheelUp : MouseAction::WheelDown, buttons_);
        return;
    }
    if (r.flags & console::kHorizontalWheel) return;
    std::uint8_t now = 0;
    if (r.buttons & console::kLeftButton) now |= mbLeftButton;
    if (r.buttons & console::kRightButton) now |= mbRightButton;
    if (r.buttons & console::kMiddleButton) now |= mbMiddleButton;
    // Only differences from the remembered state become events, so one record can press and
    // release several buttons.
    const std::uint8_t pressed = now & std::uint8_t(~buttons_);
    const std::uint8_t released = buttons_ & std::uint8_t(~now);
    for (std::uint8_t bit : {mbLeftButton, mbRightButton, mbMiddleButton}) {
        // buttons_ changes bit by bit, so each event shows the state just after it. Going from
        // right to left held gives left Down with both, then right Up with left alone.
        if (released & bit) event(MouseAction::Up, buttons_ &= std::uint8_t(~bit));
        if (pressed & bit) event(MouseAction::Down, buttons_ |= bit);
    }
    // A move that comes with a button change is not sent separately; the button event already has
    // the new position.
    if (!pressed && !released && (r.flags & console::kMoved)) event(MouseAction::Move, buttons_);
}

}  // namespace platform
