/*
 * Runs ReviveRecord on records whose status and tours are set by each case, and checks that the
 * status becomes 0, that tours of 2 become 1 and that the rest stays as it was.
 */
#include "pilot/revive.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/random_record.h"

using namespace pilot;

namespace {

TEST(ReviveRecord, StatusBecomesActiveAndIncompleteToursActive) {
    struct Case {
        std::uint8_t status;
        std::array<std::uint8_t, kTourCount> tours, expected;
    };
    // Only the value 2 changes; unknown values such as 7 and 255 pass through.
    const Case cases[] = {
        {1, {0, 1, 2, 3, 2, 3, 0, 2}, {0, 1, 1, 3, 1, 3, 0, 1}},
        {2, {2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0, {7, 2, 255, 3, 1, 0, 4, 2}, {7, 1, 255, 3, 1, 0, 4, 1}},
    };
    for (const Case& c : cases) {
        const TPilotRecord before = [&] {
            TPilotRecord r = RandomRecord(c.status);
            r.status = c.status;
            r.tourStatus = c.tours;
            return r;
        }();
        TPilotRecord r = before;
        ReviveRecord(r);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.tourStatus, c.expected);
        // Nothing else moves.
        r.status = before.status;
        r.tourStatus = before.tourStatus;
        // With both fields put back, comparing whole records catches a change to any other field.
        EXPECT_EQ(r, before);
    }
}

}  // namespace
