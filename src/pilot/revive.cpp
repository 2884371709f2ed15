/*
 * Makes a pilot active again by rewriting the status byte and each incomplete tour's byte, leaving
 * tours in any other state unchanged.
 */
#include "pilot/revive.h"

#include "pilot/code_tables.h"

namespace pilot {

bool NeedsRevive(const TPilotRecord& pilot) {
    return pilot.status != std::uint8_t(PilotStatus::Active);
}

void ReviveRecord(TPilotRecord& pilot) {
    pilot.status = std::uint8_t(PilotStatus::Active);
    for (std::uint8_t& tour : pilot.tourStatus) {
        if (tour == std::uint8_t(TourStatus::Incomplete)) tour = std::uint8_t(TourStatus::Active);
    }
}

}  // namespace pilot
