// Pilot records of random bytes: every field, flag and reserved byte holds
// something a careless copy would disturb.
#pragma once
#include <cstdint>
#include <random>

#include "pilot/pilot_record.h"

inline pilot::TPilotRecord RandomRecord(std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    pilot::TPilotRecord r;
    for (std::uint8_t& b : r.bytes()) b = static_cast<std::uint8_t>(byte(gen));
    return r;
}
