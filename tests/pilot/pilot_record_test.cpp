/*
 * Pins the pilot record's fields to fixed byte offsets in little-endian order, so that a change to
 * the layout that would misread existing files fails here. One test writes each listed field and
 * looks at the raw bytes, another sets raw bytes and reads the fields, and the last checks that
 * equality covers the whole record. All of them reach the same storage in two ways, through named
 * fields and through bytes().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "pilot/code_tables.h"  // compiled here for its static checks
#include "pilot/pilot_record.h"

using namespace pilot;

namespace {

// One field write and the bytes it must leave. The expected bytes are listed in file order, lowest
// address first, so 0x01020304 appears as 4, 3, 2, 1.
struct FieldCase {
    const char* name;
    std::function<void(TPilotRecord&)> write;
    std::size_t offset;
    std::vector<std::uint8_t> expected;  // bytes at offset; every other byte stays 0
};

TEST(PilotRecord, FieldsLandAtTheirFileOffsetsLittleEndian) {
    // Array cases use an index past the first wherever the stride matters. For
    // historicScores[3][5], rows of 64 bytes and scores of 4 give 0xA0 + 192 + 20 = 0x174, and
    // 999999 is 0x000F423F, stored as 3F 42 0F 00.
    const std::vector<FieldCase> cases = {
        {"status", [](TPilotRecord& r) { r.status = 2; }, 0x002, {2}},
        {"rank", [](TPilotRecord& r) { r.rank = 5; }, 0x003, {5}},
        {"todPoints", [](TPilotRecord& r) { r.todPoints = 0x01020304; }, 0x004, {4, 3, 2, 1}},
        {"skill", [](TPilotRecord& r) { r.skill = 0xABCD; }, 0x008, {0xCD, 0xAB}},
        {"medals[6]", [](TPilotRecord& r) { r.medals[6] = 1; }, 0x010, {1}},
        {"kalidorCrescent", [](TPilotRecord& r) { r.kalidorCrescent = 6; }, 0x011, {6}},
        {"trainingScores[5]",
         [](TPilotRecord& r) { r.trainingScores[5] = -2; },
         0x03A,
         {0xFE, 0xFF, 0xFF, 0xFF}},
        {"trainingLevels[5]", [](TPilotRecord& r) { r.trainingLevels[5] = 99; }, 0x08B, {99}},
        {"historicScores[3][5]",
         [](TPilotRecord& r) { r.historicScores[3][5] = 999999; },
         0x0A0 + 64 * 3 + 4 * 5,
         {0x3F, 0x42, 0x0F, 0x00}},
        {"historicCompleted[2][5]",
         [](TPilotRecord& r) { r.historicCompleted[2][5] = 1; },
         0x220 + 16 * 2 + 5,
         {1}},
        {"tourStatus[7]", [](TPilotRecord& r) { r.tourStatus[7] = 3; }, 0x2E7, {3}},
        {"tourHighestHistoricOp[0]",
         [](TPilotRecord& r) { r.tourHighestHistoricOp[0] = 255; },
         0x2E8,
         {255}},
        {"tourLastOperation[7]", [](TPilotRecord& r) { r.tourLastOperation[7] = 24; }, 0x2F7, {24}},
        {"tourScores[4][24]",
         [](TPilotRecord& r) { r.tourScores[4][24] = 0x7FFFFFFF; },
         0x4E8,
         {0xFF, 0xFF, 0xFF, 0x7F}},
        {"tourScores[7][24]", [](TPilotRecord& r) { r.tourScores[7][24] = 1; }, 0x614, {1}},
        {"todSpaceVictories",
         [](TPilotRecord& r) { r.todSpaceVictories = 0x00010203; },
         0x630,
         {3, 2, 1}},
        {"todSurfaceVictories",
         [](TPilotRecord& r) { r.todSurfaceVictories = 0x0102; },
         0x634,
         {2, 1}},
        {"todKills[23]", [](TPilotRecord& r) { r.todKills[23] = 40000; }, 0x636 + 46, {0x40, 0x9C}},
        {"todCaptures[0]", [](TPilotRecord& r) { r.todCaptures[0] = 7; }, 0x666, {7}},
        {"todLasersFired", [](TPilotRecord& r) { r.todLasersFired = 520; }, 0x696, {0x08, 0x02}},
        {"todLaserCraftHits", [](TPilotRecord& r) { r.todLaserCraftHits = 137; }, 0x69A, {137}},
        {"todLaserGroundHits", [](TPilotRecord& r) { r.todLaserGroundHits = 9; }, 0x69E, {9}},
        {"todProjectilesFired", [](TPilotRecord& r) { r.todProjectilesFired = 38; }, 0x6A2, {38}},
        {"todProjectileCraftHits",
         [](TPilotRecord& r) { r.todProjectileCraftHits = 29; },
         0x6A4,
         {29}},
        {"todProjectileGroundHits",
         [](TPilotRecord& r) { r.todProjectileGroundHits = 3; },
         0x6A6,
         {3}},
        {"todCraftLost", [](TPilotRecord& r) { r.todCraftLost = 0xFFFF; }, 0x6A8, {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPilotRecord r{};
        c.write(r);
        // Looks at all bytes, not just the field's own, so a write that spills into a neighbour is
        // caught too.
        for (std::size_t i = 0; i < kPilotRecordSize; ++i) {
            std::uint8_t want = 0;
            if (i >= c.offset && i < c.offset + c.expected.size()) want = c.expected[i - c.offset];
            ASSERT_EQ(r.bytes()[i], want) << "at byte " << i;
        }
    }
}

TEST(PilotRecord, ReadsFieldsFromRawBytes) {
    TPilotRecord r{};
    auto b = r.bytes();
    // The bytes 00 FF FF FF make 0xFFFFFF00, which is -256 as a signed 32-bit number.
    b[0x004] = 0x00;  // todPoints = -256
    b[0x005] = 0xFF;
    b[0x006] = 0xFF;
    b[0x007] = 0xFF;
    b[0x008] = 0x34;  // skill = 0x1234
    b[0x009] = 0x12;
    // 0x666 + 42 = 0x690. The next element starts at 0x692 and must still read 0, which shows that
    // each one is two bytes wide.
    b[0x666 + 2 * 21] = 0x05;  // todCaptures[21] = 0x0105
    b[0x666 + 2 * 21 + 1] = 0x01;
    // A row holds 25 scores of 4 bytes, hence 100 per row. The + 3 picks the highest byte of the
    // score, where 0x80 sets only the sign bit.
    b[0x2F8 + 100 * 3 + 4 * 23 + 3] = 0x80;  // tourScores[3][23] = INT32_MIN
    EXPECT_EQ(r.todPoints.get(), -256);
    EXPECT_EQ(r.skill.get(), 0x1234);
    EXPECT_EQ(r.todCaptures[21].get(), 0x0105);
    EXPECT_EQ(r.todCaptures[22].get(), 0);
    EXPECT_EQ(r.tourScores[3][23].get(), INT32_MIN);
}

TEST(PilotRecord, EqualityComparesEveryByteIncludingReservedOnes) {
    TPilotRecord a{};
    TPilotRecord b{};
    EXPECT_TRUE(a == b);
    b.reserved6[23] = 1;  // last byte before todSpaceVictories
    EXPECT_FALSE(a == b);
    // Put back so that the next difference stands alone.
    b.reserved6[23] = 0;
    // The last byte, at 0x6A9, is the high half of todCraftLost, so 0x80 there reads as 0x8000. A
    // comparison that stopped one byte early would miss it.
    b.bytes()[kPilotRecordSize - 1] = 0x80;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.todCraftLost.get(), 0x8000);
}

}  // namespace
