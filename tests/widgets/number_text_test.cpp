/*
 * Checks the conversion between text and 32-bit numbers in both directions: a table of inputs for
 * the parser, where no value means refused, and a few numbers written as hexadecimal.
 */
#include <gtest/gtest.h>

#include "widgets/number_text.h"

using namespace widgets;

TEST(NumberText, ParsesTheAcceptedFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // 2147483648 alone does not fit a 32-bit int, so the minimum is reached by subtracting.
    constexpr std::int32_t kMin = -2147483647 - 1;
    // Hex digits give a 32-bit pattern, so $FFFFFFFF is -1, and negating $80000000 comes back to
    // the minimum. The size of the value counts, not the number of digits: leading zeros pass,
    // $100000000 does not. Blanks are taken in front only.
    const Case cases[] = {
        {"", std::nullopt},
        {"007", 7},
        {"+5", 5},
        {"-0", 0},
        {"-12", -12},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        // Both ends of the 32-bit range, in decimal and in hexadecimal.
        {"2147483647", 2147483647},
        {"+2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"+2147483648", std::nullopt},
        {"-2147483647", -2147483647},
        {"-2147483648", kMin},
        {"-0002147483648", kMin},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"-99999999999", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", kMin},
        {"-$80000000", kMin},
        {"-$7FFFFFFF", -2147483647},
        {"$FFFFFFFF", -1},
        {"$00000000FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"-$100000000", std::nullopt},
        {" 12", 12},
        {"   ", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"FF", std::nullopt},
        {"$G", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, HexTextDropsLeadingZeros) {
    EXPECT_EQ(HexText(255), "$FF");
    // Zero keeps one digit.
    EXPECT_EQ(HexText(0), "$0");
    EXPECT_EQ(HexText(0x7FFFFFFF), "$7FFFFFFF");
    EXPECT_EQ(HexText(0x00ABC0), "$ABC0");
}
