// A pilot record as the bytes its file holds, and back.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pilot/pilot_record.h"

namespace test_support {

inline std::vector<std::uint8_t> BytesOf(const pilot::TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

// The first record-size bytes; a shorter vector leaves the rest zero.
inline pilot::TPilotRecord RecordOf(const std::vector<std::uint8_t>& bytes) {
    pilot::TPilotRecord r;
    std::copy_n(bytes.begin(), std::min(bytes.size(), r.bytes().size()), r.bytes().begin());
    return r;
}

}  // namespace test_support
