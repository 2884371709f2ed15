// The text of a long-integer input: reading it as a number, and writing a value.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace widgets {

// Leading blanks, an optional sign, then decimal digits or "$" and hexadecimal
// digits, nothing after. Decimal must fit 32 signed bits (-2147483648 to
// 2147483647); hexadecimal 32 bits, read as two's complement ($80000000 is
// -2147483648, $FFFFFFFF is -1) and then negated when a "-" stands before it.
// Anything else is not a number.
std::optional<std::int32_t> ParseNumber(std::string_view text);

// "$" and the value's hexadecimal digits in capitals without leading zeros ("$0" for 0).
std::string HexText(std::int32_t value);

}  // namespace widgets
