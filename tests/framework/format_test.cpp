/*
 * Pins down the text formatter with tables of format, arguments and expected result. The cases
 * cover plain numbers and strings, fields filled or cut to a width, the order in which arguments
 * are used, and malformed formats, which must still give a result. FormatStr takes its arguments
 * as a list and FormatValues takes them directly.
 */
#include "framework/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace framework;

namespace {

struct TFormatCase {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

void ExpectCases(const std::vector<TFormatCase>& cases) {
    for (const auto& c : cases) {
        // Names the failing format, since the cases share one assertion.
        SCOPED_TRACE("format \"" + c.format + "\"");
        EXPECT_EQ(FormatStr(c.format, c.args), c.expected);
    }
}

// This value has no positive counterpart in 32 bits, so a formatter that simply negated it would
// overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Format, NumbersAndStringsWithoutWidthPrintWhole) {
    ExpectCases({
        {"%d", {0}, "0"},
        {"%d", {-17}, "-17"},
        {"%d", {kMax}, "2147483647"},
        {"%d", {kMin}, "-2147483648"},
        {"%s", {std::string_view("Calamari")}, "Calamari"},
        {"%s", {std::string_view("")}, ""},
        {"Mission %d: %d", {3, 396}, "Mission 3: 396"},
        {"no directives", {}, "no directives"},
        {"", {1}, ""},
    });
}

// A width of zero differs from no width at all: "%0d" is a field of no columns and prints nothing,
// while "%d" prints the whole number.
TEST(Format, WidthFillsWithSpacesOnTheJustifiedSide) {
    ExpectCases({
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"[%5d]", {-42}, "[  -42]"},
        {"[%-5d]", {-42}, "[-42  ]"},
        {"[%2d]", {7}, "[ 7]"},
        {"[%-15s]", {std::string_view("X-wing")}, "[X-wing         ]"},
        {"[%8s]", {std::string_view("Tug")}, "[     Tug]"},
        {"[%3d]", {123}, "[123]"},
        {"[%-3s]", {std::string_view("abc")}, "[abc]"},
        // Leading zeros only spell the width; the fill stays a space.
        {"[%05d]", {42}, "[   42]"},
        {"[%0d]", {42}, "[]"},
    });
}

// Right-justified fields keep the last characters, left-justified ones the first: 12345678 in
// seven columns gives 2345678 or 1234567. The sign is cut like any other character, so -12345678
// loses it on the right-justified side.
TEST(Format, LongerTextIsCutKeepingTheJustifiedEdge) {
    ExpectCases({
        {"[%-7d]", {12345678}, "[1234567]"},
        {"[%7d]", {12345678}, "[2345678]"},
        {"[%-7d]", {-12345678}, "[-123456]"},
        {"[%7d]", {-12345678}, "[2345678]"},
        {"[%-7d]", {kMin}, "[-214748]"},
        {"[%2d]", {123}, "[23]"},
        {"[%-2d]", {123}, "[12]"},
        {"[%-3s]", {std::string_view("Star Destroyer")}, "[Sta]"},
        {"[%3s]", {std::string_view("Star Destroyer")}, "[yer]"},
        {"[%-7d]", {999999}, "[999999 ]"},
    });
}

TEST(Format, ArgumentsAreTakenInOrderAcrossDirectives) {
    // "TIE Fighter" has 11 characters and gets 4 spaces to fill 15; the space in the format then
    // puts the next field at column 16.
    EXPECT_EQ(FormatValues("%-15s %-7d %-7d      %-15s %-7d %-7d", std::string_view("TIE Fighter"),
                           41, 0, std::string_view("Star Destroyer"), 0, 0),
              "TIE Fighter     41      0            Star Destroyer  0       0      ");
    EXPECT_EQ(FormatValues("Mission %2d: %-7d     Mission %2d: %-7d", 1, 0, 11, 0),
              "Mission  1: 0           Mission 11: 0      ");
}

// An unfinished directive at the end and one with an unknown letter are printed as they stand. The
// unknown one uses up no argument, so in "%x%d" the 5 still goes to %d.
TEST(Format, OddInputNeverFails) {
    ExpectCases({
        {"100%%", {}, "100%"},
        {"%%d", {5}, "%d"},
        {"50%", {}, "50%"},
        {"%-", {}, "%-"},
        {"%12", {1}, "%12"},
        {"%x%d", {5}, "%x5"},
        {"%-5q|%d", {5}, "%-5q|5"},
        // Missing arguments print as empty fields.
        {"a%db", {}, "ab"},
        {"[%-4d]", {}, "[    ]"},
        {"%d %d", {1}, "1 "},
        // The letter does not convert: each argument prints as what it is.
        {"%d", {std::string_view("text")}, "text"},
        {"%s", {-5}, "-5"},
        // Extra arguments are ignored.
        {"%d", {1, 2}, "1"},
    });
}

TEST(Format, HugeWidthIsCappedAtTheLongestLine) {
    // Twenty nines do not fit even in 64 bits, so the width has to be limited while its digits are
    // read; a wrapped value could give any size.
    const std::string out = FormatValues("%99999999999999999999d", 1);
    EXPECT_EQ(out.size(), kMaxFormatWidth);
    EXPECT_EQ(out.back(), '1');
    // The extra one is the '|', which lies outside the capped field.
    EXPECT_EQ(FormatValues("%-300s|", std::string_view("x")).size(), kMaxFormatWidth + 1);
}

}  // namespace
