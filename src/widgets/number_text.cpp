/*
 * Converts between text and 32-bit integers. Hexadecimal is an unsigned bit pattern in both
 * directions, so ParseNumber reads what HexText writes back as the same value.
 */
#include "widgets/number_text.h"

namespace widgets {

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // Empty text, blanks, a lone sign or a lone "$" have no digits.
    if (i >= text.size()) return std::nullopt;
    // Decimal carries its sign, so its magnitude may reach 2^31 only when
    // negative; hexadecimal is any 32-bit pattern.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(digit);
        // Checking after each digit keeps the value within 32 bits, so the next multiplication
        // cannot overflow 64.
        if (value > limit) return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(value);
    // Unsigned negation is defined for every pattern: "-$1" gives 0xFFFFFFFF, which is -1, and
    // 0x80000000 stays itself.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::string HexText(std::int32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned shifts bring in zeros, so the loop ends for negative values too: -1 gives
    // "$FFFFFFFF".
    auto bits = static_cast<std::uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits);
    return "$" + digits;
}

}  // namespace widgets
