// How record fields become control values in the editor dialogs and back:
// radio clusters and check-box clusters exchange one 16-bit word, number
// inputs one 32-bit longint.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace editors {

// A cluster word has one bit per item.
inline constexpr std::size_t kClusterBits = 16;

// Radio word: the index of the marked item. A code without an item passes
// through unchanged, so OK writes the same byte back.
constexpr std::uint16_t RadioFromCode(std::uint8_t code) {
    return code;
}
constexpr std::uint8_t CodeFromRadio(std::uint16_t word) {
    return static_cast<std::uint8_t>(word & 0xFFu);
}

// Check-box word: bit i marks item i when flag byte i is exactly 1. Testing
// for 1 (and not or-ing the shifted byte in) keeps a stray byte of 2 from
// marking its neighbour's box, which OK would then write into the neighbour.
// Flags past the 16 bits of the word are ignored.
constexpr std::uint16_t CheckFromFlags(std::span<const std::uint8_t> flags) {
    std::uint16_t word = 0;
    const std::size_t n = std::min(flags.size(), kClusterBits);
    for (std::size_t i = 0; i < n; ++i) {
        if (flags[i] == 1) word = static_cast<std::uint16_t>(word | (1u << i));
    }
    return word;
}

// Back into the record: flag byte i becomes bit i (0 or 1); bits beyond the
// flags are ignored.
constexpr void FlagsFromCheck(std::uint16_t word, std::span<std::uint8_t> flags) {
    const std::size_t n = std::min(flags.size(), kClusterBits);
    for (std::size_t i = 0; i < n; ++i)
        flags[i] = static_cast<std::uint8_t>((unsigned{word} >> i) & 1u);
}

// Number input longint from a byte or word count, zero-extended, and back
// as its low 8 or 16 bits. Longint fields go through unchanged.
constexpr std::int32_t InputFromByte(std::uint8_t count) {
    return count;
}
constexpr std::int32_t InputFromWord(std::uint16_t count) {
    return count;
}
constexpr std::uint8_t ByteFromInput(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}
constexpr std::uint16_t WordFromInput(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// The settings of one number input: at most maxLen characters, values
// min..max. The input itself limits what it is given and what it accepts.
struct TInputRange {
    int maxLen;
    std::int32_t min;
    std::int32_t max;
};

inline constexpr std::int32_t kLongintMax = 2147483647;

// A transfer record as the block of bytes that a dialog's set-data and
// get-data walk. Transfer records are packed, so any of them qualifies.
template <class T>
requires std::is_trivially_copyable_v<T> &&
    (alignof(T) == 1) std::span<std::uint8_t, sizeof(T)> TransferBytes(T& data) {
    return std::span<std::uint8_t, sizeof(T)>(reinterpret_cast<std::uint8_t*>(&data), sizeof(T));
}

}  // namespace editors
