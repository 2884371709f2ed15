// A key as a table of cases writes it ({kbEnd}, {'x'}, {kbLeft, kbLeftShift}),
// and the script of such keys.
#pragma once
#include <cstdint>
#include <vector>

#include "support/memory_terminal.h"

struct Key {
    std::uint16_t code;
    std::uint8_t modifiers = 0;
};

inline void script(platform::MemoryTerminal& term, const std::vector<Key>& keys) {
    for (const Key& k : keys) term.key(k.code, k.modifiers);
}
