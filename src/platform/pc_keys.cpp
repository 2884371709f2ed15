// PC key codes as the BIOS gives them for a key and the modifiers held with
// it; shared by the terminal input parser and the console input.
#include "platform/pc_keys.h"

#include <array>

#include "platform/cp437.h"

namespace platform {
namespace {

// PC scan codes of the printable ASCII characters on a US keyboard.
constexpr std::array<std::uint8_t, 128> makeScanTable() {
    std::array<std::uint8_t, 128> t{};
    auto set = [&t](const char* chars, std::uint8_t scan) {
        for (; *chars; ++chars) t[static_cast<unsigned char>(*chars)] = scan;
    };
    const char* const rowDigits[] = {"1!", "2@", "3#", "4$", "5%", "6^",
                                     "7&", "8*", "9(", "0)", "-_", "=+"};
    for (int i = 0; i < 12; ++i) set(rowDigits[i], std::uint8_t(0x02 + i));
    const char* const rowQ[] = {"qQ", "wW", "eE", "rR", "tT", "yY",
                                "uU", "iI", "oO", "pP", "[{", "]}"};
    for (int i = 0; i < 12; ++i) set(rowQ[i], std::uint8_t(0x10 + i));
    const char* const rowA[] = {"aA", "sS", "dD", "fF", "gG",  "hH",
                                "jJ", "kK", "lL", ";:", "'\"", "`~"};
    for (int i = 0; i < 12; ++i) set(rowA[i], std::uint8_t(0x1E + i));
    set("\\|", 0x2B);
    const char* const rowZ[] = {"zZ", "xX", "cC", "vV", "bB", "nN", "mM", ",<", ".>", "/?"};
    for (int i = 0; i < 10; ++i) set(rowZ[i], std::uint8_t(0x2C + i));
    set(" ", 0x39);
    return t;
}
constexpr auto kScan = makeScanTable();

std::uint16_t code(std::uint8_t scan, std::uint8_t ch) {
    return static_cast<std::uint16_t>(scan << 8 | ch);
}

bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// A plain byte below 80h as the PC keyboard gives it.
KeyInput asciiKey(std::uint8_t c) {
    switch (c) {
        case 0x00:
            return {0x0300, kbCtrlShift};  // Ctrl+Space, Ctrl+@
        case 0x08:
        case 0x7F:
            return {kbBack, 0};
        case 0x09:
            return {kbTab, 0};
        case 0x0D:
            return {kbEnter, 0};
        case 0x1B:
            return {kbEsc, 0};
        case 0x1C:
            return {code(0x2B, c), kbCtrlShift};  // Ctrl+Backslash
        case 0x1D:
            return {code(0x1B, c), kbCtrlShift};  // Ctrl+]
        case 0x1E:
            return {code(0x07, c), kbCtrlShift};  // Ctrl+6
        case 0x1F:
            return {code(0x0C, c), kbCtrlShift};  // Ctrl+-
        default:
            break;
    }
    if (c < 0x20) {
        auto scan = std::uint8_t(altLetterCode(char('A' + c - 1)) >> 8);
        return {code(scan, c), kbCtrlShift};
    }
    return {code(kScan[c], c), 0};
}

// A character typed with Ctrl held, as the terminal's extended key reports
// give it; falls back to the plain key when Ctrl makes no PC code.
KeyInput ctrlKey(char32_t c, KeyInput plain) {
    if (isLetter(c)) return asciiKey(std::uint8_t((c | 0x20) - 'a' + 1));
    switch (c) {
        case ' ':
        case '@':
        case '2':
            return asciiKey(0x00);
        case '\\':
            return asciiKey(0x1C);
        case ']':
            return asciiKey(0x1D);
        case '6':
            return asciiKey(0x1E);
        case '-':
            return asciiKey(0x1F);
        case '\r':
            return {kbCtrlEnter, kbCtrlShift};
        case 0x7F:
        case 0x08:
            return {code(0x0E, 0x7F), kbCtrlShift};
        default:
            break;
    }
    plain.modifiers |= kbCtrlShift;
    return plain;
}

// The key with Alt held. `ch` is the character the key gave (a control byte
// for Ctrl+letter); PC Alt codes carry the scan code only.
KeyInput altKey(KeyInput plain) {
    const auto ch = static_cast<std::uint8_t>(plain.keyCode & 0xFF);
    const auto scan = static_cast<std::uint8_t>(plain.keyCode >> 8);
    const std::uint8_t mods = plain.modifiers | kbAltShift;
    switch (plain.keyCode) {
        case kbEsc:
            return {0x0100, mods};
        case kbBack:
            return {0x0E00, mods};
        case kbTab:
            return {0xA500, mods};
        case kbEnter:
            return {0x1C00, mods};
        case kbSpace:
            return {kbAltSpace, mods};
        default:
            break;
    }
    if (scan == 0 || ch == 0) return {plain.keyCode, mods};  // extended or non-ASCII keys
    if (ch < 0x20 && ch >= 1 && ch <= 26) return {code(scan, 0), mods};  // Ctrl+Alt+letter
    if (isLetter(ch)) return {altLetterCode(char(ch)), mods};
    if (isDigit(ch)) return {altDigitCode(char(ch)), mods};
    switch (ch) {
        case '-':
            return {kbAltMinus, mods};
        case '=':
            return {kbAltEqual, mods};
        case '[':
        case ']':
        case ';':
        case '\'':
        case '`':
        case '\\':
        case ',':
        case '.':
        case '/':
            return {code(scan, 0), mods};
        default:
            return {plain.keyCode, mods};
    }
}

SpecialKey functionKey(int n) {  // n = 1..12
    if (n == 11) return {kbF11, 0x8700, 0x8900, 0x8B00};
    if (n == 12) return {kbF12, 0x8800, 0x8A00, 0x8C00};
    auto at = [n](int first) { return std::uint16_t((first + n - 1) << 8); };
    return {at(0x3B), at(0x54), at(0x5E), at(0x68)};
}

// A key reported by code point with modifiers (CSI code;mods u, and the
// CSI 27;mods;code ~ form).
std::optional<KeyInput> codePointKey(int cp, std::uint8_t mods) {
    KeyInput k;
    switch (cp) {
        case 27:
            k = {kbEsc, 0};
            break;
        case 13:
            k = {kbEnter, 0};
            break;
        case 9:
            k = {kbTab, 0};
            break;
        case 8:
        case 127:
            k = {kbBack, 0};
            break;
        default:
            if (cp >= 0x20 && cp < 0x7F) {
                auto c = std::uint8_t(cp);
                if ((mods & (kbLeftShift | kbRightShift)) && c >= 'a' && c <= 'z') c -= 0x20;
                k = asciiKey(c);
            } else if (auto byte = unicodeToCp437(char32_t(cp)); byte && cp >= 0x80) {
                k = {*byte, 0};
            } else {
                return std::nullopt;
            }
    }
    if (k.keyCode == kbTab && (mods & (kbLeftShift | kbRightShift))) k.keyCode = kbShiftTab;
    if (mods & kbCtrlShift) k = ctrlKey(char32_t(cp), k);
    if (mods & kbAltShift) k = altKey(k);
    k.modifiers |= mods;
    return k;
}

KeyInput specialKey(const SpecialKey& key, std::uint8_t mods) {
    std::uint16_t c = key.plain;
    if (mods & kbAltShift)
        c = key.alt;
    else if (mods & kbCtrlShift)
        c = key.ctrl;
    else if (mods & (kbLeftShift | kbRightShift))
        c = key.shift;
    return {c, mods};
}

}  // namespace platform
