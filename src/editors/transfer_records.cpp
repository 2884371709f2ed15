/*
 * Copies groups of pilot fields into the records that the editors work on, and back again. Each
 * Fill function has a Store function that applies the opposite conversions to the same fields, so
 * a change to one side needs the matching change on the other. The Store functions write just
 * their own group and leave the rest of the pilot as it was.
 */
#include "editors/transfer_records.h"

#include <span>

using namespace pilot;

namespace editors {

TProfileData FillProfile(const TPilotRecord& pilot) {
    // The values are matched to the members by position. Status and rank come from the same
    // conversion, so swapping them would compile without complaint.
    return {RadioFromCode(pilot.status), RadioFromCode(pilot.rank), pilot.todPoints.get()};
}

void StoreProfile(TPilotRecord& pilot, const TProfileData& data) {
    pilot.status = CodeFromRadio(data.status);
    pilot.rank = CodeFromRadio(data.rank);
    pilot.todPoints = data.todPoints;
}

TMedalsData FillMedals(const TPilotRecord& pilot) {
    return {CheckFromFlags(pilot.medals), RadioFromCode(pilot.kalidorCrescent)};
}

void StoreMedals(TPilotRecord& pilot, const TMedalsData& data) {
    // The second argument is the destination: the medal flags are written in place in the pilot
    // record.
    FlagsFromCheck(data.medals, pilot.medals);
    pilot.kalidorCrescent = CodeFromRadio(data.crescent);
}

TTrainingData FillTraining(const TPilotRecord& pilot) {
    TTrainingData data{};
    // Row r pairs level r with score r; the level is a byte in the pilot and is widened for the
    // input.
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        data.rows[r].level = InputFromByte(pilot.trainingLevels[r]);
        data.rows[r].score = pilot.trainingScores[r].get();
    }
    return data;
}

void StoreTraining(TPilotRecord& pilot, const TTrainingData& data) {
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        // The level is narrowed back to a byte, while the score is assigned as it is.
        pilot.trainingLevels[r] = ByteFromInput(data.rows[r].level);
        pilot.trainingScores[r] = data.rows[r].score;
    }
}

// Only slots 0..5 of each craft are missions; the rest of the stride stays untouched.
THistoricData FillHistoric(const TPilotRecord& pilot) {
    THistoricData data{};
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        // first<kHistoricMissionCount>() fixes the length at compile time, so the conversion sees
        // the mission flags and not the whole stride.
        data.craft[c].completed =
            CheckFromFlags(std::span(pilot.historicCompleted[c]).first<kHistoricMissionCount>());
        for (std::size_t m = 0; m < kHistoricMissionCount; ++m)
            data.craft[c].score[m] = pilot.historicScores[c][m].get();
    }
    return data;
}

void StoreHistoric(TPilotRecord& pilot, const THistoricData& data) {
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        // The span points into the pilot, so the flags land there directly. It has the same length
        // as in FillHistoric.
        FlagsFromCheck(data.craft[c].completed,
                       std::span(pilot.historicCompleted[c]).first<kHistoricMissionCount>());
        for (std::size_t m = 0; m < kHistoricMissionCount; ++m)
            pilot.historicScores[c][m] = data.craft[c].score[m];
    }
}

TAccuracyData FillAccuracy(const TPilotRecord& pilot) {
    // Filled by position, so the order here has to follow the members of TAccuracyData. Counts
    // passed through InputFromWord are words in the pilot; the space victories and the laser
    // counts are copied at full width.
    return {pilot.todSpaceVictories.get(),
            InputFromWord(pilot.todSurfaceVictories.get()),
            InputFromWord(pilot.todCraftLost.get()),
            pilot.todLasersFired.get(),
            pilot.todLaserCraftHits.get(),
            pilot.todLaserGroundHits.get(),
            InputFromWord(pilot.todProjectilesFired.get()),
            InputFromWord(pilot.todProjectileCraftHits.get()),
            InputFromWord(pilot.todProjectileGroundHits.get())};
}

// The space victories field is four bytes wide although its input takes only
// words; all four bytes are written, so its upper half ends up zero.
void StoreAccuracy(TPilotRecord& pilot, const TAccuracyData& data) {
    pilot.todSpaceVictories = data.spaceVictories;
    // WordFromInput narrows the same five counts that FillAccuracy widened.
    pilot.todSurfaceVictories = WordFromInput(data.surfaceVictories);
    pilot.todCraftLost = WordFromInput(data.craftLost);
    pilot.todLasersFired = data.lasersFired;
    pilot.todLaserCraftHits = data.laserCraftHits;
    pilot.todLaserGroundHits = data.laserGroundHits;
    pilot.todProjectilesFired = WordFromInput(data.projectilesFired);
    pilot.todProjectileCraftHits = WordFromInput(data.projectileCraftHits);
    pilot.todProjectileGroundHits = WordFromInput(data.projectileGroundHits);
}

TVictoriesData FillVictories(const TPilotRecord& pilot) {
    TVictoriesData data{};
    // Index k names the same craft type in both pilot arrays and in the record's rows.
    for (std::size_t k = 0; k < kCraftTypeCount; ++k) {
        data.rows[k].kills = InputFromWord(pilot.todKills[k].get());
        data.rows[k].captures = InputFromWord(pilot.todCaptures[k].get());
    }
    return data;
}

void StoreVictories(TPilotRecord& pilot, const TVictoriesData& data) {
    for (std::size_t k = 0; k < kCraftTypeCount; ++k) {
        // Kills and captures are both stored as words, so both go through the narrowing
        // conversion.
        pilot.todKills[k] = WordFromInput(data.rows[k].kills);
        pilot.todCaptures[k] = WordFromInput(data.rows[k].captures);
    }
}

}  // namespace editors
