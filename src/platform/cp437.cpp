#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// clang-format off
constexpr std::array<char16_t, 256> kUnicode = {
    // 00h: the PC's glyphs for the control bytes (00h shows blank)
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 20h..7Eh: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,
    // 80h
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // A0h
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // B0h: shading and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0h: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char kAscii[257] =
    " oo*****#o#*****" "><|!PS-|^v><L-^v"  // 00h..1Fh
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~^"      // 20h..7Fh
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf"  // 80h..9Fh
    "aiounNao?--%%!<>" ":##|++++++|+++++"  // A0h..BFh
    "++++-++++++++=++" "+++++++++++#_||\""  // C0h..DFh
    "aBGpSsutFOOd8fen" "=+><()/~o..Vn2# ";  // E0h..FFh
// clang-format on

static_assert(sizeof(kAscii) == 257, "one stand-in per byte");
static_assert(kUnicode[0x7F] == 0x2302 && kUnicode[0xF0] == 0x2261 && kUnicode[0xFF] == 0x00A0,
              "one character per byte, in byte order");

// Bytes that the alternate character set can draw, as (byte, VT100 letter).
constexpr std::pair<std::uint8_t, char> kAcs[] = {
    {0x04, '`'}, {0x07, '~'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','}, {0x9C, '}'},
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'},
    {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'},
    {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'}, {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'},
    {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'}, {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'},
    {0xDA, 'l'}, {0xDB, '0'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'},
};

// Characters that are not in the table but look like one of its bytes.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {0x03B2, 0xE1},  // Greek beta, for the sharp s that shares its glyph
    {0x03BC, 0xE6},  // Greek mu, for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
    {0x2205, 0xED},  // empty set
    {0x2208, 0xEE},  // element of
    {0x00F8, 0xED},  // o with stroke
    {0x2713, 0xFB},  // check mark
};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t ch) {
    return kUnicode[ch];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    // Byte 00h shares the space's glyph; the search starts past it.
    for (int b = 1; b < 256; ++b)
        if (kUnicode[std::size_t(b)] == cp) return static_cast<std::uint8_t>(b);
    for (auto [alike, byte] : kLookAlikes)
        if (alike == cp) return byte;
    return std::nullopt;
}

char cp437ToAscii(std::uint8_t ch) {
    return kAscii[ch];
}

char cp437ToAcs(std::uint8_t ch) {
    auto it = std::find_if(std::begin(kAcs), std::end(kAcs),
                           [ch](const auto& entry) { return entry.first == ch; });
    return it == std::end(kAcs) ? '\0' : it->second;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::string cp437ToUtf8(std::uint8_t ch) {
    std::string s;
    appendUtf8(s, cp437ToUnicode(ch));
    return s;
}

Utf8Step decodeUtf8(std::string_view bytes) {
    using Status = Utf8Step::Status;
    if (bytes.empty()) return {Status::Incomplete, 0, 0};
    auto byte = [&bytes](std::size_t i) { return static_cast<unsigned>(std::uint8_t(bytes[i])); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {Status::Char, lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    // The second byte's range rules out overlong forms, surrogates and values
    // past 10FFFFh, so a bad sequence costs only its first byte.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Status::Invalid, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return {Status::Incomplete, 0, 0};
        const unsigned b = byte(i);
        const bool ok = i == 1 ? b >= low && b <= high : (b & 0xC0) == 0x80;
        if (!ok) return {Status::Invalid, 0, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {Status::Char, cp, length};
}

std::string hostTextToCp437(std::string_view utf8) {
    // Most names are printable ASCII, the same in both; a folder can hold many.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return std::string(utf8);
    std::string out;
    while (!utf8.empty()) {
        Utf8Step step = decodeUtf8(utf8);
        if (step.status == Utf8Step::Status::Char) {
            out.push_back(static_cast<char>(unicodeToCp437(step.cp).value_or('?')));
            utf8.remove_prefix(step.length);
        } else {
            // An invalid byte, or a character cut off at the end of the name.
            out.push_back('?');
            utf8.remove_prefix(1);
        }
    }
    return out;
}

}  // namespace platform
