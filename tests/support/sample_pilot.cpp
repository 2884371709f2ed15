/*
 * Builds two fixed pilot records, one on top of the other. The smaller one starts from a zeroed
 * record and gets training, historic missions and victories from the helpers; the full one copies
 * it and adds skill, medals, tours and totals. A change to the smaller record therefore changes
 * the full one too, which a test compares with a stored file.
 */
#include "support/sample_pilot.h"

#include <cstddef>

namespace pilot {

namespace {

// Positions in todKills and todCaptures; the numbers must match the record's layout.
enum Craft : std::size_t {
    kTieFighter = 3,
    kTieInterceptor = 4,
    kTieBomber = 5,
    kGunboat = 6,
    kTransport = 7,
    kShuttle = 8,
    kCorvette = 14,
};

constexpr std::uint8_t kTourComplete = 3;
constexpr std::uint8_t kTourActive = 1;
// Zero can't mean "none" here, since the field counts from 0 and zero stands for operation 1.
constexpr std::uint8_t kNoHistoricOp = 255;

void setTraining(TPilotRecord& p) {
    p.trainingLevels[0] = 5;  // X-wing
    p.trainingScores[0] = 870;
    p.trainingLevels[1] = 3;  // Y-wing
    p.trainingScores[1] = 415;
}

void setHistoric(TPilotRecord& p) {
    const std::int32_t xwingScores[] = {512, 448, 396};
    for (std::size_t m = 0; m < 3; ++m) {
        p.historicCompleted[0][m] = 1;
        p.historicScores[0][m] = xwingScores[m];
    }
}

void setTours(TPilotRecord& p) {
    // Comes first, because it overwrites all entries, including the two set below.
    p.tourHighestHistoricOp.fill(kNoHistoricOp);

    const std::int32_t tourOne[] = {1520, 2210, 1875, 2460, 1990, 3105,
                                    2730, 2285, 3390, 2940, 3615, 4020};
    p.tourStatus[0] = kTourComplete;
    // Counts from 1, while the field below counts from 0: operation 12 is stored as 12 here and as
    // 11 there.
    p.tourLastOperation[0] = 12;
    p.tourHighestHistoricOp[0] = 11;  // operation 12
    for (std::size_t i = 0; i < 12; ++i) p.tourScores[0][i] = tourOne[i];

    const std::int32_t tourTwo[] = {1840, 2575, 1960, 2315};
    p.tourStatus[1] = kTourActive;
    p.tourLastOperation[1] = 4;
    p.tourHighestHistoricOp[1] = 3;  // operation 4
    for (std::size_t i = 0; i < 4; ++i) p.tourScores[1][i] = tourTwo[i];
}

// Hits stay within shots fired: 137 + 9 = 146 of 520 for lasers, 29 + 3 = 32 of 38 for
// projectiles.
void setVictories(TPilotRecord& p) {
    p.todKills[kTieFighter] = 41;
    p.todKills[kTieInterceptor] = 17;
    p.todKills[kTieBomber] = 9;
    p.todKills[kGunboat] = 2;
    p.todKills[kTransport] = 3;
    p.todKills[kShuttle] = 1;
    p.todKills[kCorvette] = 1;
    p.todCaptures[kShuttle] = 1;
    p.todLasersFired = 520;
    p.todLaserCraftHits = 137;
    p.todLaserGroundHits = 9;
    p.todProjectilesFired = 38;
    p.todProjectileCraftHits = 29;
    p.todProjectileGroundHits = 3;
}

}  // namespace

TPilotRecord MakeWorkedExamplePilot() {
    TPilotRecord p{};
    p.status = 0;  // active
    p.rank = 2;    // Lieutenant
    p.todPoints = 950;
    setTraining(p);
    setHistoric(p);
    setVictories(p);
    return p;
}

TPilotRecord MakeSamplePilot() {
    TPilotRecord p = MakeWorkedExamplePilot();
    // Gives 3759.
    p.skill = 2 * 1872 + 15;  // as the profile editor stores scale position 2
    p.medals[0] = 1;          // Corellian Cross
    p.medals[1] = 1;          // Mantooine Medallion
    setTours(p);
    // Equals the sum of the kills set in setVictories: 41 + 17 + 9 + 2 + 3 + 1 + 1.
    p.todSpaceVictories = 74;
    p.todSurfaceVictories = 2;
    p.todCraftLost = 1;
    return p;
}

}  // namespace pilot
