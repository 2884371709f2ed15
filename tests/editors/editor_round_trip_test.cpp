// Fill from one record and Store into another: the target takes over exactly
// the dialog's fields (at their file offsets) and nothing else, flag bytes
// normalised to 0 or 1.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/tour_table.h"
#include "editors/transfer_records.h"
#include "support/random_record.h"

using namespace pilot;
using namespace editors;

namespace {

// Half open: offset belongs to the range and offset + size does not.
struct ByteRange {
    std::size_t offset, size;
};

// The ranges are the expectation and roundTrip is the code under test. A byte in neither list must
// keep the target's old value.
struct EditorCase {
    std::string name;
    std::vector<ByteRange> fields;  // copied as they are
    std::vector<ByteRange> flags;   // copied as 1 for a 1, else 0
    std::function<void(const TPilotRecord& from, TPilotRecord& into)> roundTrip;
};

// {0x002, 2} covers bytes 2 and 3 but not 4. An empty list matches nothing.
bool Within(const std::vector<ByteRange>& ranges, std::size_t at) {
    for (const ByteRange& r : ranges)
        if (at >= r.offset && at < r.offset + r.size) return true;
    return false;
}

std::vector<EditorCase> Editors() {
    // Sizes are in bytes. Each historic range of 24 is six four-byte scores, and the victories' 96
    // are two 16-bit counts for each of 24 crafts.
    std::vector<EditorCase> cases = {
        {"profile",
         {{0x002, 2}, {0x004, 4}},
         {},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreProfile(b, FillProfile(a)); }},
        {"medals",
         {{0x011, 1}},
         {{0x00A, 7}},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreMedals(b, FillMedals(a)); }},
        {"training",
         {{0x026, 24}, {0x086, 6}},
         {},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreTraining(b, FillTraining(a)); }},
        {"historic",
         {{0x0A0, 24}, {0x0E0, 24}, {0x120, 24}, {0x160, 24}},
         {{0x220, 6}, {0x230, 6}, {0x240, 6}, {0x250, 6}},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreHistoric(b, FillHistoric(a)); }},
        {"accuracy",
         {{0x630, 6}, {0x696, 20}},
         {},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreAccuracy(b, FillAccuracy(a)); }},
        {"victories",
         {{0x636, 96}},
         {},
         [](const TPilotRecord& a, TPilotRecord& b) { StoreVictories(b, FillVictories(a)); }},
    };
    // Score slots the tour's dialog shows. A tour has 100 bytes, room for 25 scores, so with 12 in
    // use the last 52 bytes must stay untouched.
    const std::size_t usedSlots[kTourCount] = {12, 12, 14, 24, 24, 25, 25, 25};
    for (std::size_t t = 0; t < kTourCount; ++t) {
        cases.push_back(
            {"tour " + std::to_string(t + 1),
             {{0x2E0 + t, 1}, {0x2E8 + t, 1}, {0x2F0 + t, 1}, {0x2F8 + 100 * t, 4 * usedSlots[t]}},
             {},
             [t](const TPilotRecord& a, TPilotRecord& b) { StoreTour(b, t, FillTour(a, t)); }});
    }
    return cases;
}

TEST(EditorRoundTrip, StoreTakesOverOnlyTheDialogsFields) {
    for (const EditorCase& editor : Editors()) {
        // Two random bytes can be equal by chance and hide a missed or stray copy, so eight pairs
        // of records are tried.
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            const TPilotRecord from = RandomRecord(seed);
            const TPilotRecord before = RandomRecord(seed + 1000);
            TPilotRecord into = before;
            editor.roundTrip(from, into);
            for (std::size_t at = 0; at < kPilotRecordSize; ++at) {
                int expected = before.bytes()[at];
                if (Within(editor.fields, at)) expected = from.bytes()[at];
                // Tested after the plain fields, so a flag range would win over a field range. A
                // source byte of 5 is expected as 0, not as 1.
                if (Within(editor.flags, at)) expected = from.bytes()[at] == 1 ? 1 : 0;
                ASSERT_EQ(into.bytes()[at], expected)
                    << editor.name << ", seed " << seed << ", byte 0x" << std::hex << at;
            }
        }
    }
}

}  // namespace
