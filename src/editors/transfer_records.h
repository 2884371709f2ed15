// The transfer records of the editor dialogs and the copies between them and
// the pilot record. Each record lists its fields in the insertion order of
// the controls that carry data: a cluster takes one word, a number input one
// longint, both in host byte order as the controls copy them, with no gaps.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "editors/conversions.h"
#include "pilot/pilot_record.h"

namespace editors {

#pragma pack(push, 1)

// General pilot profile. The skill is edited on a scroll bar, outside the record.
struct TProfileData {
    std::uint16_t status;  // status radio cluster
    std::uint16_t rank;    // rank radio cluster
    std::int32_t todPoints;
};

struct TMedalsData {
    std::uint16_t medals;    // check boxes, bit i = medals[i]
    std::uint16_t crescent;  // Kalidor Crescent radio cluster
};

// Proving grounds: per row the level input, then the score input.
struct TTrainingRow {
    std::int32_t level;
    std::int32_t score;
};
struct TTrainingData {
    TTrainingRow rows[pilot::kTrainingRowCount];
};

// Historic missions: per craft its check boxes, then its six score inputs.
struct THistoricCraft {
    std::uint16_t completed;  // bit m = mission m + 1 completed
    std::int32_t score[pilot::kHistoricMissionCount];
};
struct THistoricData {
    THistoricCraft craft[pilot::kHistoricCraftCount];
};

struct TAccuracyData {
    std::int32_t spaceVictories;
    std::int32_t surfaceVictories;
    std::int32_t craftLost;
    std::int32_t lasersFired;
    std::int32_t laserCraftHits;
    std::int32_t laserGroundHits;
    std::int32_t projectilesFired;
    std::int32_t projectileCraftHits;
    std::int32_t projectileGroundHits;
};

// Space victories: per craft type the kills input, then the captures input.
struct TVictoriesRow {
    std::int32_t kills;
    std::int32_t captures;
};
struct TVictoriesData {
    TVictoriesRow rows[pilot::kCraftTypeCount];
};

#pragma pack(pop)

static_assert(sizeof(TProfileData) == 8);
static_assert(offsetof(TProfileData, rank) == 2 && offsetof(TProfileData, todPoints) == 4);
static_assert(sizeof(TMedalsData) == 4 && offsetof(TMedalsData, crescent) == 2);
static_assert(sizeof(TTrainingRow) == 8 && offsetof(TTrainingRow, score) == 4);
static_assert(sizeof(TTrainingData) == 48);
static_assert(sizeof(THistoricCraft) == 26 && offsetof(THistoricCraft, score) == 2);
static_assert(sizeof(THistoricData) == 104);
static_assert(sizeof(TAccuracyData) == 36);
static_assert(offsetof(TAccuracyData, craftLost) == 8 &&
              offsetof(TAccuracyData, lasersFired) == 12 &&
              offsetof(TAccuracyData, projectilesFired) == 24 &&
              offsetof(TAccuracyData, projectileGroundHits) == 32);
static_assert(sizeof(TVictoriesRow) == 8 && offsetof(TVictoriesRow, captures) == 4);
static_assert(sizeof(TVictoriesData) == 192);

// Number input settings, shared by the dialog builders and the tests.
inline constexpr TInputRange kTodPointsInput{10, 0, kLongintMax};
inline constexpr TInputRange kTrainingLevelInput{2, 0, 99};
inline constexpr TInputRange kTrainingScoreInput{10, 0, kLongintMax};
inline constexpr TInputRange kHistoricScoreInput{6, 0, kLongintMax};
inline constexpr TInputRange kVictoriesInput{5, 0, 32767};  // every kills and captures input
inline constexpr TInputRange kAccuracyWordInput{5, 0, 65535};
inline constexpr TInputRange kAccuracyLongInput{10, 0, kLongintMax};
// The accuracy inputs in the order of TAccuracyData.
inline constexpr std::array<TInputRange, 9> kAccuracyInputs{
    kAccuracyWordInput, kAccuracyWordInput, kAccuracyWordInput,
    kAccuracyLongInput, kAccuracyLongInput, kAccuracyLongInput,
    kAccuracyWordInput, kAccuracyWordInput, kAccuracyWordInput};

// Skill scale: 36 scroll bar positions. A position stores its step plus 15,
// so the top position gives exactly 65535.
inline constexpr std::uint16_t kSkillStep = 1872;
inline constexpr int kSkillMaxPosition = 35;
inline constexpr int kSkillPageStep = 5;
inline constexpr int kSkillArrowStep = 1;
constexpr int SkillPosition(std::uint16_t skill) {
    return skill / kSkillStep;
}
constexpr std::uint16_t SkillFromPosition(int position) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(position) * kSkillStep + 15u);
}

// Fill makes the dialog's values from the record; Store writes them back on
// OK and touches no field that the dialog does not show.
TProfileData FillProfile(const pilot::TPilotRecord& pilot);
void StoreProfile(pilot::TPilotRecord& pilot, const TProfileData& data);  // skill stays as it is

TMedalsData FillMedals(const pilot::TPilotRecord& pilot);
void StoreMedals(pilot::TPilotRecord& pilot, const TMedalsData& data);

TTrainingData FillTraining(const pilot::TPilotRecord& pilot);
void StoreTraining(pilot::TPilotRecord& pilot, const TTrainingData& data);

THistoricData FillHistoric(const pilot::TPilotRecord& pilot);
void StoreHistoric(pilot::TPilotRecord& pilot, const THistoricData& data);

TAccuracyData FillAccuracy(const pilot::TPilotRecord& pilot);
void StoreAccuracy(pilot::TPilotRecord& pilot, const TAccuracyData& data);

TVictoriesData FillVictories(const pilot::TPilotRecord& pilot);
void StoreVictories(pilot::TPilotRecord& pilot, const TVictoriesData& data);

}  // namespace editors
