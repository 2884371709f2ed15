// Pilot records of random bytes: every field, flag and reserved byte holds
// something a careless copy would disturb. The bytes are the generator's own
// numbers, which the standard fixes, so every library draws the same record.
#pragma once
#include <cstdint>
#include <random>

#include "pilot/pilot_record.h"

inline pilot::TPilotRecord RandomRecord(std::uint32_t seed) {
    std::mt19937 gen(seed);
    pilot::TPilotRecord r;
    for (std::uint8_t& b : r.bytes()) b = static_cast<std::uint8_t>(gen() % 256);
    return r;
}
