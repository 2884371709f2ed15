/*
 * Checks the conversions between the bytes of a record and the words that dialog controls
 * exchange, for radio buttons, number inputs and check boxes. Each pair is tried in both
 * directions, with values that would show a sign extension or a wrong cut to the low bits. Flags
 * and bits match by position, flag 0 with bit 0, and only a byte of exactly 1 sets its bit.
 */
#include "editors/conversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace editors;

namespace {

TEST(EditorConversions, RadioWordIsTheByteZeroExtendedAndBackItsLowByte) {
    EXPECT_EQ(RadioFromCode(0xFF), 0x00FF);
    EXPECT_EQ(RadioFromCode(7), 7);  // a code without an item still travels
    EXPECT_EQ(CodeFromRadio(0x1203), 0x03);
    EXPECT_EQ(CodeFromRadio(RadioFromCode(200)), 200);
}

TEST(EditorConversions, NumberInputWidensCountsWithoutSignAndKeepsTheLowBitsBack) {
    EXPECT_EQ(InputFromByte(255), 255);
    EXPECT_EQ(InputFromWord(65535), 65535);  // not -1
    EXPECT_EQ(ByteFromInput(0x12345), 0x45);
    EXPECT_EQ(WordFromInput(0x12345), 0x2345);
    EXPECT_EQ(WordFromInput(-1), 0xFFFF);
    EXPECT_EQ(ByteFromInput(99), 99);
}

TEST(EditorConversions, CheckWordMarksABoxOnlyForAByteOfOne) {
    struct Case {
        std::vector<std::uint8_t> flags;
        std::uint16_t word;
    };
    // The last case has six flags instead of seven, so the length comes from the argument. Its
    // 0xFF and 0xFE set nothing, and the ones at positions 1 and 3 give 0b1010.
    const std::vector<Case> cases = {
        {{1, 0, 1, 0, 0, 0, 1}, 0b1000101}, {{0, 0, 0, 0, 0, 0, 0}, 0},
        {{2, 0, 0, 0, 0, 0, 0}, 0},  // shifted in, a 2 would mark box 1
        {{0, 0, 0, 0, 3, 0, 1}, 0b1000000}, {{0xFF, 1, 0xFE, 1, 0, 0}, 0b1010},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckFromFlags(c.flags), c.word);
}

// Every byte value in every position: the round trip leaves it 0 or 1 and
// never disturbs the neighbouring flags.
TEST(EditorConversions, CheckRoundTripNormalisesOneByteAndLeavesItsNeighbours) {
    for (std::size_t pos = 0; pos < 7; ++pos) {
        for (int value = 0; value < 256; ++value) {
            std::array<std::uint8_t, 7> flags{};
            flags[pos] = static_cast<std::uint8_t>(value);
            // The word is complete before FlagsFromCheck starts, so the same array can be source
            // and target.
            FlagsFromCheck(CheckFromFlags(flags), flags);
            for (std::size_t i = 0; i < flags.size(); ++i) {
                const int expected = (i == pos && value == 1) ? 1 : 0;
                ASSERT_EQ(flags[i], expected) << "pos " << pos << " value " << value;
            }
        }
    }
}

TEST(EditorConversions, CheckWordBitsBeyondTheFlagsAreIgnored) {
    std::array<std::uint8_t, 9> bytes{};
    // The outer two bytes are guards: the span covers positions 1 to 7, and 0x55 must survive at 0
    // and 8.
    bytes.fill(0x55);
    FlagsFromCheck(0xFFFF, std::span(bytes).subspan(1, 7));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 9>{0x55, 1, 1, 1, 1, 1, 1, 1, 0x55}));
    FlagsFromCheck(0b10, std::span(bytes).subspan(1, 7));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 9>{0x55, 0, 1, 0, 0, 0, 0, 0, 0x55}));
}

}  // namespace
