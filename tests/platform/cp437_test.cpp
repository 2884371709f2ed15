/*
 * Checks the conversions between CP437 bytes and Unicode, UTF-8, plain ASCII and the terminal's
 * line-drawing letters. The first test fixes the glyph of each byte and the next ones the way
 * back, including what must be refused. The UTF-8 tests then cover encoding, decoding one
 * character at a time, and whole host names turned into screen bytes. The tests share no state and
 * can run in any order.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

// Every byte's character, as code points: the PC's glyphs for the control
// bytes, ASCII, then the accented letters, box drawing and symbols; byte 00h
// shows as a blank.
TEST(Cp437, GlyphsOfTheWholeTable) {
    // The index is the byte, sixteen to each labelled pair of rows: byte 82h is the third entry of
    // 8xh, 00E9. Bytes 00h and 20h are both 0020, the only value that occurs twice.
    constexpr char32_t kGlyphs[256] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0xh
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 1xh
        0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
        0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 2xh
        0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
        0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 3xh
        0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
        0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 4xh
        0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
        0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 5xh
        0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
        0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 6xh
        0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
        0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 7xh
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 8xh
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 9xh
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // Axh
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // Bxh
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // Cxh
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // Dxh
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // Exh
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // Fxh
    };
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(cp437ToUnicode(std::uint8_t(b)), kGlyphs[b]) << "byte " << std::hex << b;
}

TEST(Cp437, EveryByteHasItsOwnCharacterAndMapsBack) {
    std::set<char32_t> seen;
    // The loop starts at 1 because byte 00h shares its blank with 20h and could not map back to
    // itself.
    for (int b = 1; b < 256; ++b) {
        char32_t cp = cp437ToUnicode(std::uint8_t(b));
        EXPECT_GE(cp, U' ') << "byte " << b << " would send a control character";
        // A repeated character would leave the reverse lookup with two bytes to choose from.
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " repeats a character";
        EXPECT_EQ(unicodeToCp437(cp), std::uint8_t(b)) << "byte " << b;
    }
    EXPECT_EQ(unicodeToCp437(U' '), 0x20);  // not the blank byte 00h
}

TEST(Cp437, ReverseLookupRejectsWhatTheTableLacks) {
    // Control codes do not map to the byte of the same number: byte 01h shows as 263A, so U+0001
    // has no place in the table.
    for (char32_t cp :
         {U'\u0001', U'\t', U'\u007F', U'\u0085', U'€', U'日', U'\u0301', U'\U0001F600'})
        EXPECT_FALSE(unicodeToCp437(cp).has_value()) << "U+" << std::hex << unsigned(cp);
    // Greek beta is U+03B2 while byte E1h is U+00DF, so this mapping goes one way only, and the
    // same holds for mu.
    EXPECT_EQ(unicodeToCp437(U'β'), 0xE1);  // look-alike of ß
    EXPECT_EQ(unicodeToCp437(U'μ'), 0xE6);  // look-alike of µ
}

TEST(Cp437, Utf8Encoding) {
    EXPECT_EQ(cp437ToUtf8('A'), "A");
    EXPECT_EQ(cp437ToUtf8(0x00), " ");
    // 82h is U+00E9, whose bits split into 3 and 29h, giving C0h+3 and 80h+29h.
    EXPECT_EQ(cp437ToUtf8(0x82), "\xC3\xA9");      // é
    EXPECT_EQ(cp437ToUtf8(0xC4), "\xE2\x94\x80");  // ─
    EXPECT_EQ(cp437ToUtf8(0xF0), "\xE2\x89\xA1");  // ≡
    EXPECT_EQ(cp437ToUtf8(0x03), "\xE2\x99\xA5");  // ♥
    std::string s;
    // All three calls append to one string, which ends up with 4+3+3 bytes. EF BF BD is U+FFFD,
    // the replacement character.
    appendUtf8(s, U'\U0001F600');
    appendUtf8(s, char32_t(0xD800));    // a lone surrogate cannot be sent
    appendUtf8(s, char32_t(0x110000));  // nor a value past the last plane
    EXPECT_EQ(s, "\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

// In the line-drawing test a c of 0 means that the byte has no letter.
struct ByteAndChar {
    std::uint8_t byte;
    char c;
};

TEST(Cp437, AsciiStandInsArePrintableAndLookAlike) {
    for (int b = 0; b < 256; ++b) {
        char c = cp437ToAscii(std::uint8_t(b));
        // Each byte becomes exactly one printable character, so a screen keeps its columns; DEL,
        // 7Fh, is shut out as well.
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << b;
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(c, char(b));
        }
    }
    const ByteAndChar cases[] = {{0xC4, '-'}, {0xB3, '|'}, {0xBA, '|'}, {0xCD, '='}, {0xDA, '+'},
                                 {0xC9, '+'}, {0xC5, '+'}, {0xB1, '#'}, {0xDB, '#'}, {0x18, '^'},
                                 {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x82, 'e'}, {0x9A, 'U'},
                                 {0xA4, 'n'}, {0xF0, '='}, {0xFF, ' '}, {0x00, ' '}, {0x07, '*'}};
    for (const auto& c : cases) EXPECT_EQ(cp437ToAscii(c.byte), c.c) << "byte " << int(c.byte);
}

TEST(Cp437, AlternateCharacterSetLetters) {
    // The terminal's set has only single lines, so single and double forms share a letter: C4h and
    // CDh are both q. Ordinary characters such as A and the space give 0, and the caller has to
    // send them another way.
    const ByteAndChar cases[] = {{0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'},
                                 {0xC9, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'},
                                 {0xD9, 'j'}, {0xBC, 'j'}, {0xC3, 't'}, {0xB4, 'u'}, {0xC2, 'w'},
                                 {0xC1, 'v'}, {0xC5, 'n'}, {0xB1, 'a'}, {0xDB, '0'}, {'A', 0},
                                 {0x82, 0},   {0x20, 0}};
    for (const auto& c : cases) EXPECT_EQ(cp437ToAcs(c.byte), c.c) << "byte " << int(c.byte);
}

TEST(Cp437, Utf8Decoding) {
    using S = Utf8Step::Status;
    struct Case {
        std::string_view bytes;
        S status;
        char32_t cp;
        std::size_t length;
    };
    // The length is what the caller may skip. A whole character gives its full size. An invalid
    // start gives 1, so reading resumes at the very next byte: in C3 41 the C3 is dropped and the
    // A is read next. An incomplete start gives 0, as more bytes may still come, and empty input
    // counts as incomplete.
    const Case cases[] = {
        {"A", S::Char, U'A', 1},
        {"\xC3\xA9x", S::Char, U'é', 2},
        {"\xE2\x89\xA1", S::Char, U'≡', 3},
        {"\xF0\x9F\x98\x80", S::Char, U'\U0001F600', 4},
        {"\xF4\x8F\xBF\xBF", S::Char, char32_t(0x10FFFF), 4},
        {"\x80", S::Invalid, 0, 1},              // continuation byte alone
        {"\xC0\xAF", S::Invalid, 0, 1},          // overlong '/'
        {"\xE0\x80\xAF", S::Invalid, 0, 1},      // overlong
        {"\xED\xA0\x80", S::Invalid, 0, 1},      // surrogate
        {"\xF4\x90\x80\x80", S::Invalid, 0, 1},  // past 10FFFFh
        {"\xF5\x80\x80\x80", S::Invalid, 0, 1},
        {"\xFF", S::Invalid, 0, 1},
        {"\xC3"
         "A",
         S::Invalid, 0, 1},  // the A is not eaten
        {"\xE2\x89", S::Incomplete, 0, 0},
        {"\xF0", S::Incomplete, 0, 0},
        {"", S::Incomplete, 0, 0},
    };
    for (const Case& c : cases) {
        Utf8Step step = decodeUtf8(c.bytes);
        EXPECT_EQ(step.status, c.status) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(step.length, c.length) << testing::PrintToString(std::string(c.bytes));
        // The code point is compared only for a whole character.
        if (c.status == S::Char) {
            EXPECT_EQ(step.cp, c.cp);
        }
    }
}

TEST(Cp437, HostNamesForTheScreen) {
    struct Case {
        std::string_view name;
        std::string_view shown;
    };
    // A whole character that CP437 lacks becomes one question mark however many bytes it has, so
    // the two three-byte characters before .plt give two. Broken bytes give one each: the E2 89
    // cut off at the end also gives two, since no more input can complete it.
    const Case cases[] = {
        {"ROOKIE.PLT", "ROOKIE.PLT"},
        {"/home/pilot/Möller.plt", "/home/pilot/M\x94ller.plt"},
        {"Ångström", "\x8Fngstr\x94m"},
        {"≡ menu", "\xF0 menu"},
        {"日本.plt", "??.plt"},
        {"e\xCC\x81", "e?"},        // a combining accent has no CP437 form
        {"tab\there", "tab?here"},  // control characters are not the PC glyphs
        {"\xFF"
         "ab",
         "?ab"},
        {"a\xE2\x89", "a??"},  // a character cut off at the end
        {"\xC3(", "?("},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostTextToCp437(c.name), c.shown) << testing::PrintToString(std::string(c.name));
}

}  // namespace
}  // namespace platform
