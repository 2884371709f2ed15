/*
 * Sets the pilot's status to 0 and each tour status of 2 to 1, leaving tours with other values as
 * they are.
 */
#include "editors/quick_revive_data.h"

using namespace pilot;

namespace editors {

namespace {
constexpr std::uint8_t kStatusActive = 0;
constexpr std::uint8_t kTourActive = 1;
constexpr std::uint8_t kTourIncomplete = 2;
}  // namespace

void ReviveRecord(TPilotRecord& pilot) {
    pilot.status = kStatusActive;
    for (std::uint8_t& tour : pilot.tourStatus) {
        if (tour == kTourIncomplete) tour = kTourActive;
    }
}

}  // namespace editors
