// The pilot record: the whole 1706-byte image of a pilot file, field by
// field. Bytes that the editor does not interpret sit in reservedN members
// and are carried from load to save unchanged.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "pilot/le.h"

namespace pilot {

constexpr std::size_t kPilotRecordSize = 1706;

// Apart from kHistoricMissionCount, these counts are array extents in the record: changing one
// moves every field after it, and the offset assertions below stop the build.
constexpr std::size_t kMedalCount = 7;
constexpr std::size_t kTrainingRowCount = 6;
constexpr std::size_t kHistoricCraftCount = 4;
// The whole stride is stored for each craft: 4 craft x 16 slots x 4 bytes = 256 bytes of scores,
// from 0x0A0 to 0x1A0. Loops over missions end at kHistoricMissionCount instead.
constexpr std::size_t kHistoricSlotCount = 16;  // stride; slots 0..5 are missions 1..6
constexpr std::size_t kHistoricMissionCount = 6;
constexpr std::size_t kTourCount = 8;
// 8 tours x 25 slots x 4 bytes = 800 bytes (0x320), which takes tourScores from 0x2F8 to 0x618.
constexpr std::size_t kTourScoreSlotCount = 25;  // stride; used slots per tour in kTours
constexpr std::size_t kCraftTypeCount = 24;

// Member order and width are the file format, so nothing may be inserted, reordered or widened. To
// give a reserved byte a meaning, split its reservedN array around the new field so that later
// offsets stay put.
struct TPilotRecord {
    std::array<std::uint8_t, 2> reserved0{};
    std::uint8_t status{};
    std::uint8_t rank{};
    // LeI32 and LeU16 must keep alignment 1: trainingScores starts at 0x026 = 38, where an integer
    // aligned to 4 would be pushed on to 40.
    LeI32 todPoints{};
    LeU16 skill{};
    std::array<std::uint8_t, kMedalCount> medals{};
    std::uint8_t kalidorCrescent{};
    std::array<std::uint8_t, 20> reserved1{};
    std::array<LeI32, kTrainingRowCount> trainingScores{};
    std::array<std::uint8_t, 72> reserved2{};
    std::array<std::uint8_t, kTrainingRowCount> trainingLevels{};
    std::array<std::uint8_t, 20> reserved3{};
    std::array<std::array<LeI32, kHistoricSlotCount>, kHistoricCraftCount> historicScores{};
    std::array<std::uint8_t, 128> reserved4{};
    std::array<std::array<std::uint8_t, kHistoricSlotCount>, kHistoricCraftCount>
        historicCompleted{};
    std::array<std::uint8_t, 128> reserved5{};
    std::array<std::uint8_t, kTourCount> tourStatus{};
    std::array<std::uint8_t, kTourCount> tourHighestHistoricOp{};  // operation - 1; 255 = none
    std::array<std::uint8_t, kTourCount> tourLastOperation{};
    std::array<std::array<LeI32, kTourScoreSlotCount>, kTourCount> tourScores{};
    std::array<std::uint8_t, 24> reserved6{};
    LeI32 todSpaceVictories{};
    LeU16 todSurfaceVictories{};
    std::array<LeU16, kCraftTypeCount> todKills{};
    std::array<LeU16, kCraftTypeCount> todCaptures{};
    LeI32 todLasersFired{};
    LeI32 todLaserCraftHits{};
    LeI32 todLaserGroundHits{};
    LeU16 todProjectilesFired{};
    LeU16 todProjectileCraftHits{};
    LeU16 todProjectileGroundHits{};
    LeU16 todCraftLost{};

    // The record as the block that is read from and written to a file.
    std::span<std::uint8_t, kPilotRecordSize> bytes() {
        // A live view, not a copy: writing through it changes the fields directly, as a load does,
        // and it must not outlive the record.
        return std::span<std::uint8_t, kPilotRecordSize>(reinterpret_cast<std::uint8_t*>(this),
                                                         kPilotRecordSize);
    }
    std::span<const std::uint8_t, kPilotRecordSize> bytes() const {
        return std::span<const std::uint8_t, kPilotRecordSize>(
            reinterpret_cast<const std::uint8_t*>(this), kPilotRecordSize);
    }

    // Records that differ only in a reserved byte are unequal. Padding cannot disturb the result,
    // as the members fill all 1706 bytes.
    friend bool operator==(const TPilotRecord& a, const TPilotRecord& b) {
        const auto x = a.bytes(), y = b.bytes();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
};

static_assert(std::is_standard_layout_v<TPilotRecord>);
// Lets a load fill the record by copying raw bytes over it.
static_assert(std::is_trivially_copyable_v<TPilotRecord>);
// With alignment 1 there is no padding for the compiler to add between members.
static_assert(alignof(TPilotRecord) == 1);
static_assert(sizeof(TPilotRecord) == kPilotRecordSize);

// One assertion for each field, so the build error names the field that moved. For example, medals
// starts at 0x00A and holds 7 bytes, so kalidorCrescent must be at 0x011.
static_assert(offsetof(TPilotRecord, reserved0) == 0x000);
static_assert(offsetof(TPilotRecord, status) == 0x002);
static_assert(offsetof(TPilotRecord, rank) == 0x003);
static_assert(offsetof(TPilotRecord, todPoints) == 0x004);
static_assert(offsetof(TPilotRecord, skill) == 0x008);
static_assert(offsetof(TPilotRecord, medals) == 0x00A);
static_assert(offsetof(TPilotRecord, kalidorCrescent) == 0x011);
static_assert(offsetof(TPilotRecord, reserved1) == 0x012);
static_assert(offsetof(TPilotRecord, trainingScores) == 0x026);
static_assert(offsetof(TPilotRecord, reserved2) == 0x03E);
static_assert(offsetof(TPilotRecord, trainingLevels) == 0x086);
static_assert(offsetof(TPilotRecord, reserved3) == 0x08C);
static_assert(offsetof(TPilotRecord, historicScores) == 0x0A0);
static_assert(offsetof(TPilotRecord, reserved4) == 0x1A0);
static_assert(offsetof(TPilotRecord, historicCompleted) == 0x220);
static_assert(offsetof(TPilotRecord, reserved5) == 0x260);
static_assert(offsetof(TPilotRecord, tourStatus) == 0x2E0);
static_assert(offsetof(TPilotRecord, tourHighestHistoricOp) == 0x2E8);
static_assert(offsetof(TPilotRecord, tourLastOperation) == 0x2F0);
static_assert(offsetof(TPilotRecord, tourScores) == 0x2F8);
static_assert(offsetof(TPilotRecord, reserved6) == 0x618);
static_assert(offsetof(TPilotRecord, todSpaceVictories) == 0x630);
static_assert(offsetof(TPilotRecord, todSurfaceVictories) == 0x634);
static_assert(offsetof(TPilotRecord, todKills) == 0x636);
static_assert(offsetof(TPilotRecord, todCaptures) == 0x666);
static_assert(offsetof(TPilotRecord, todLasersFired) == 0x696);
static_assert(offsetof(TPilotRecord, todLaserCraftHits) == 0x69A);
static_assert(offsetof(TPilotRecord, todLaserGroundHits) == 0x69E);
static_assert(offsetof(TPilotRecord, todProjectilesFired) == 0x6A2);
static_assert(offsetof(TPilotRecord, todProjectileCraftHits) == 0x6A4);
static_assert(offsetof(TPilotRecord, todProjectileGroundHits) == 0x6A6);
// The last field closes the record: 0x6A8 + 2 = 0x6AA = 1706.
static_assert(offsetof(TPilotRecord, todCraftLost) == 0x6A8);

}  // namespace pilot
