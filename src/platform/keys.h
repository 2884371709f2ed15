// PC keyboard codes: scan code in the high byte, character in the low byte.
#pragma once
#include <cstdint>

namespace platform {

// Bits of the BIOS shift-state byte.
enum ShiftBits : std::uint8_t {
    kbRightShift = 0x01,
    kbLeftShift = 0x02,
    kbCtrlShift = 0x04,
    kbAltShift = 0x08,
};

// A low byte of 00h means that the key types no character. kbEsc is scan code 01h with character
// 1Bh, while kbF1 is scan code 3Bh with none, so a caller can tell keys from text by the low byte
// alone.
enum KeyCode : std::uint16_t {
    kbNoKey = 0x0000,
    kbEsc = 0x011B,
    kbBack = 0x0E08,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbEnter = 0x1C0D,
    kbCtrlEnter = 0x1C0A,
    kbSpace = 0x3920,
    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbShiftF1 = 0x5400,
    kbShiftF6 = 0x5900,
    kbShiftF10 = 0x5D00,
    kbCtrlF1 = 0x5E00,
    kbCtrlF5 = 0x6200,
    kbCtrlF10 = 0x6700,
    kbAltF1 = 0x6800,
    kbAltF3 = 0x6A00,
    kbAltF10 = 0x7100,
    kbF11 = 0x8500,
    kbF12 = 0x8600,
    kbHome = 0x4700,
    kbUp = 0x4800,
    kbPgUp = 0x4900,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbEnd = 0x4F00,
    kbDown = 0x5000,
    kbPgDn = 0x5100,
    kbIns = 0x5200,
    kbDel = 0x5300,
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700,
    kbCtrlPgUp = 0x8400,
    kbShiftIns = 0x0500,
    kbShiftDel = 0x0700,
    kbCtrlIns = 0x0400,
    kbCtrlDel = 0x0600,
    kbAltSpace = 0x0200,
    kbAltMinus = 0x8200,
    kbAltEqual = 0x8300,
};

// Alt+letter codes (scan code only).
constexpr std::uint16_t altLetterCode(char letter) {
    // Indexed by letter - 'A', so the entries must stay in alphabetical order. 'a' is folded to
    // 'A', takes entry 0 (1Eh) and gives 1E00h.
    constexpr std::uint8_t scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    // Keeps the index below within 0 to 25; anything but an ASCII letter gives kbNoKey.
    if (letter < 'A' || letter > 'Z') return kbNoKey;
    return static_cast<std::uint16_t>(scans[letter - 'A'] << 8);
}

// Alt+digit codes: Alt+1 7800h .. Alt+9 8000h, Alt+0 8100h.
constexpr std::uint16_t altDigitCode(char digit) {
    if (digit < '0' || digit > '9') return kbNoKey;
    // 0 comes after 9 on the keyboard row, so it can't be counted from '0': '1' gives 78h, '9'
    // gives 78h + 8 = 80h, and '0' gives 81h.
    int scan = digit == '0' ? 0x81 : 0x78 + (digit - '1');
    return static_cast<std::uint16_t>(scan << 8);
}

// The letter or digit an Alt code stands for, or 0.
constexpr char altCodeChar(std::uint16_t code) {
    // Alt codes carry no character, so 1E61h is turned away here although its scan code is that of
    // A.
    if (code & 0x00FF) return 0;
    // Searching through altLetterCode keeps one table for both directions. 1E00h gives 'A';
    // letters come back in upper case.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (altLetterCode(c) == code) return c;
    for (char c = '0'; c <= '9'; ++c)
        if (altDigitCode(c) == code) return c;
    return 0;
}

}  // namespace platform
