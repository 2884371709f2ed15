#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(Cp437, GlyphsOfTheWholeTable) {
    struct Case {
        std::uint8_t byte;
        char32_t cp;
    };
    const Case cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'},      {0x07, U'•'}, {0x0F, U'☼'}, {0x10, U'►'},
        {0x18, U'↑'}, {0x19, U'↓'}, {0x1A, U'→'},      {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '},
        {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'},      {0x80, U'Ç'}, {0x82, U'é'}, {0x94, U'ö'},
        {0x9E, U'₧'}, {0x9F, U'ƒ'}, {0xA9, U'⌐'},      {0xAF, U'»'}, {0xB0, U'░'}, {0xB1, U'▒'},
        {0xB2, U'▓'}, {0xB3, U'│'}, {0xBA, U'║'},      {0xBB, U'╗'}, {0xBC, U'╝'}, {0xBF, U'┐'},
        {0xC0, U'└'}, {0xC4, U'─'}, {0xC5, U'┼'},      {0xC9, U'╔'}, {0xCD, U'═'}, {0xD8, U'╪'},
        {0xD9, U'┘'}, {0xDA, U'┌'}, {0xDB, U'█'},      {0xDC, U'▄'}, {0xDF, U'▀'}, {0xE0, U'α'},
        {0xE1, U'ß'}, {0xE6, U'µ'}, {0xEF, U'∩'},      {0xF0, U'≡'}, {0xF9, U'∙'}, {0xFA, U'·'},
        {0xFB, U'√'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.cp) << "byte " << int(c.byte);
}

TEST(Cp437, EveryByteHasItsOwnCharacterAndMapsBack) {
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        char32_t cp = cp437ToUnicode(std::uint8_t(b));
        EXPECT_GE(cp, U' ') << "byte " << b << " would send a control character";
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " repeats a character";
        EXPECT_EQ(unicodeToCp437(cp), std::uint8_t(b)) << "byte " << b;
    }
    EXPECT_EQ(unicodeToCp437(U' '), 0x20);  // not the blank byte 00h
}

TEST(Cp437, ReverseLookupRejectsWhatTheTableLacks) {
    for (char32_t cp :
         {U'\u0001', U'\t', U'\u007F', U'\u0085', U'€', U'日', U'\u0301', U'\U0001F600'})
        EXPECT_FALSE(unicodeToCp437(cp).has_value()) << "U+" << std::hex << unsigned(cp);
    EXPECT_EQ(unicodeToCp437(U'β'), 0xE1);  // look-alike of ß
    EXPECT_EQ(unicodeToCp437(U'μ'), 0xE6);  // look-alike of µ
}

TEST(Cp437, Utf8Encoding) {
    EXPECT_EQ(cp437ToUtf8('A'), "A");
    EXPECT_EQ(cp437ToUtf8(0x00), " ");
    EXPECT_EQ(cp437ToUtf8(0x82), "\xC3\xA9");      // é
    EXPECT_EQ(cp437ToUtf8(0xC4), "\xE2\x94\x80");  // ─
    EXPECT_EQ(cp437ToUtf8(0xF0), "\xE2\x89\xA1");  // ≡
    EXPECT_EQ(cp437ToUtf8(0x03), "\xE2\x99\xA5");  // ♥
    std::string s;
    appendUtf8(s, U'\U0001F600');
    appendUtf8(s, char32_t(0xD800));    // a lone surrogate cannot be sent
    appendUtf8(s, char32_t(0x110000));  // nor a value past the last plane
    EXPECT_EQ(s, "\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct ByteAndChar {
    std::uint8_t byte;
    char c;
};

TEST(Cp437, AsciiStandInsArePrintableAndLookAlike) {
    for (int b = 0; b < 256; ++b) {
        char c = cp437ToAscii(std::uint8_t(b));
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
        EXPECT_EQ(hostNameToCp437(c.name), c.shown) << testing::PrintToString(std::string(c.name));
}

}  // namespace
}  // namespace platform
