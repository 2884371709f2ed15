// PC key codes as the BIOS gives them for a key and the modifiers held with
// it (ShiftBits); shared by every host's keyboard input.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace platform {

// A plain byte below 80h as the PC keyboard gives it.
KeyInput asciiKey(std::uint8_t c);
// A character typed with Ctrl held; falls back to the plain key when Ctrl
// makes no PC code.
KeyInput ctrlKey(char32_t c, KeyInput plain);
// The key with Alt held; PC Alt codes carry the scan code only.
KeyInput altKey(KeyInput plain);

// Keys that come as escape sequences, with their codes plain and with
// Shift, Ctrl and Alt (Alt wins over Ctrl, Ctrl over Shift, as on the PC).
struct SpecialKey {
    std::uint16_t plain, shift, ctrl, alt;
};
enum Special : int { kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn, kF1 };
inline constexpr SpecialKey kSpecial[] = {
    {kbUp, kbUp, 0x8D00, 0x9800},
    {kbDown, kbDown, 0x9100, 0xA000},
    {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},
    {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},
    {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},
    {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
};

// F1..F12 (n 1..12).
SpecialKey functionKey(int n);
// A special key's code as the modifiers pick it.
KeyInput specialKey(const SpecialKey& key, std::uint8_t mods);

// A key named by its character's code point, with the modifiers held
// (letters are upper case with Shift); nothing when the PC has no key for it.
std::optional<KeyInput> codePointKey(int cp, std::uint8_t mods);

}  // namespace platform
