// Little-endian integers stored as plain bytes, so that a record of them has
// the same image in memory as on disk whatever the host's byte order and
// alignment rules are.
#pragma once
#include <array>
#include <cstdint>

namespace pilot {

// An unsigned 16-bit word, low byte first.
struct LeU16 {
    std::array<std::uint8_t, 2> raw{};

    constexpr std::uint16_t get() const {
        return static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
    }
    constexpr void set(std::uint16_t v) {
        raw[0] = static_cast<std::uint8_t>(v & 0xFFu);
        raw[1] = static_cast<std::uint8_t>(v >> 8);
    }
    constexpr LeU16& operator=(std::uint16_t v) {
        set(v);
        return *this;
    }
    friend constexpr bool operator==(const LeU16&, const LeU16&) = default;
};

// A signed 32-bit longint in two's complement, low byte first.
struct LeI32 {
    std::array<std::uint8_t, 4> raw{};

    constexpr std::int32_t get() const {
        const std::uint32_t u =
            static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8) |
            (static_cast<std::uint32_t>(raw[2]) << 16) | (static_cast<std::uint32_t>(raw[3]) << 24);
        return static_cast<std::int32_t>(u);  // modular conversion (two's complement)
    }
    constexpr void set(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        raw[0] = static_cast<std::uint8_t>(u & 0xFFu);
        raw[1] = static_cast<std::uint8_t>((u >> 8) & 0xFFu);
        raw[2] = static_cast<std::uint8_t>((u >> 16) & 0xFFu);
        raw[3] = static_cast<std::uint8_t>(u >> 24);
    }
    constexpr LeI32& operator=(std::int32_t v) {
        set(v);
        return *this;
    }
    friend constexpr bool operator==(const LeI32&, const LeI32&) = default;
};

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1);
static_assert(sizeof(LeI32) == 4 && alignof(LeI32) == 1);

}  // namespace pilot
