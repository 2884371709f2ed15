/*
 * Checks that pilot records survive the trip through the editors' dialogs. A fill function copies
 * record fields into a dialog's transfer data, the data is changed as a user or a number input
 * would change it, and the matching store function writes it back. The results are mostly compared
 * with the record's raw bytes at fixed offsets, so a field that moves or changes width is caught
 * as well as a wrong value. No dialog is opened: the limits of the number inputs are imitated by
 * clamping the transfer bytes in place between fill and store.
 */
#include "editors/transfer_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "support/random_record.h"

using namespace pilot;
using namespace editors;

namespace {

// What a run of number inputs does to the longints it is given: each value
// is limited to its input's range.
void ShowInInputs(std::span<std::uint8_t> longints, std::span<const TInputRange> inputs) {
    // The run must hold exactly four bytes per input. A mismatch is reported and ends this
    // function alone, so the caller still goes on to store the data unlimited.
    ASSERT_EQ(longints.size(), 4 * inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::int32_t v;
        std::memcpy(&v, longints.data() + 4 * i, 4);
        v = std::clamp(v, inputs[i].min, inputs[i].max);
        std::memcpy(longints.data() + 4 * i, &v, 4);
    }
}

// The number inputs of a dialog as runs of consecutive longints in its
// transfer record.
struct InputRun {
    std::size_t offset;
    std::vector<TInputRange> inputs;
};

// Open the dialog and press OK: every input limits its value, then Store.
template <class Data>
std::function<void(TPilotRecord&)> OkThrough(Data (*fill)(const TPilotRecord&),
                                             void (*store)(TPilotRecord&, const Data&),
                                             const std::vector<InputRun>& runs) {
    // The capture by copy matters: runs arrives by reference, often as a temporary built in the
    // call, and the closure runs long after that temporary is gone.
    return [=](TPilotRecord& r) {
        Data d = fill(r);
        // The span looks into d itself, so limiting these bytes changes what store reads
        // afterwards.
        const std::span<std::uint8_t> bytes = TransferBytes(d);
        for (const InputRun& run : runs)
            ShowInInputs(bytes.subspan(run.offset, 4 * run.inputs.size()), run.inputs);
        store(r, d);
    };
}

std::vector<TInputRange> TrainingInputs() {
    std::vector<TInputRange> inputs;
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        inputs.push_back(kTrainingLevelInput);
        inputs.push_back(kTrainingScoreInput);
    }
    return inputs;
}

const std::vector<TInputRange> kAllVictoriesInputs(2 * kCraftTypeCount, kVictoriesInput);

std::vector<std::size_t> ChangedBytes(const TPilotRecord& a, const TPilotRecord& b) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < kPilotRecordSize; ++i)
        if (a.bytes()[i] != b.bytes()[i]) at.push_back(i);
    return at;
}

std::vector<std::uint8_t> BytesAt(const TPilotRecord& r, std::size_t at, std::size_t n) {
    const auto bytes = r.bytes().subspan(at, n);
    return {bytes.begin(), bytes.end()};
}

TEST(ProfileData, SkillScaleStepsOf1872AndStoresStepPlus15) {
    struct Case {
        std::uint16_t skill;
        int position;
        std::uint16_t stored;
    };
    // A skill is divided by 1872, rounding down, and comes back as position * 1872 + 15. 5000
    // gives position 2 and is stored as 2 * 1872 + 15 = 3759, while 18735 is already 10 * 1872 +
    // 15 and stays as it is. 65535 lands on the last position, 35, without overflowing the word.
    const Case cases[] = {
        {0, 0, 15},      {1871, 0, 15},      {1872, 1, 1887},
        {5000, 2, 3759}, {18735, 10, 18735}, {65535, 35, 65535},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillPosition(c.skill), c.position) << c.skill;
        EXPECT_EQ(SkillFromPosition(SkillPosition(c.skill)), c.stored) << c.skill;
    }
    EXPECT_EQ(SkillPosition(65535), kSkillMaxPosition);
}

TEST(ProfileData, CodesWithoutAnItemTravelUnchanged) {
    TPilotRecord r = RandomRecord(3);
    r.status = 3;
    r.rank = 200;
    const TPilotRecord before = r;
    const TProfileData d = FillProfile(r);
    EXPECT_EQ(d.status, 3);
    EXPECT_EQ(d.rank, 200);
    StoreProfile(r, d);
    EXPECT_EQ(r, before);
}

TEST(MedalsData, BoxesMapToTheirOwnBytes) {
    struct Case {
        std::string what;
        std::array<std::uint8_t, kMedalCount> stored;
        std::function<void(TMedalsData&)> edit;
        std::array<std::uint8_t, kMedalCount> expected;
    };
    // Bit n of d.medals stands for byte n of the array, and just a stored 1 sets its bit. So {1,
    // 7, 0, 255, 1, 0, 1} fills bits 0, 4 and 6, and the 7 and the 255 are written back as 0. In
    // 0xFF80 the bits 0 to 6 are clear, which stores seven zeros.
    const std::vector<Case> cases = {
        {"only the sixth box",
         {},
         [](TMedalsData& d) { d.medals = 1u << 5; },
         {0, 0, 0, 0, 0, 1, 0}},
        {"a 2 marks no neighbour", {0, 0, 0, 0, 2, 0, 0}, [](TMedalsData&) {}, {}},
        {"all unchecked", {1, 1, 1, 1, 1, 1, 1}, [](TMedalsData& d) { d.medals = 0; }, {}},
        {"bits 7..15 ignored", {}, [](TMedalsData& d) { d.medals = 0xFF80; }, {}},
        {"stray bytes become 0 or 1",
         {1, 7, 0, 255, 1, 0, 1},
         [](TMedalsData&) {},
         {1, 0, 0, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        TPilotRecord r = RandomRecord(5);
        r.medals = c.stored;
        TMedalsData d = FillMedals(r);
        c.edit(d);
        StoreMedals(r, d);
        EXPECT_EQ(r.medals, c.expected) << c.what;
    }
}

TEST(MedalsData, SixthBoxIsTheByteAt0x00F) {
    TPilotRecord r{};
    TMedalsData d = FillMedals(r);
    d.medals = 1u << 5;
    StoreMedals(r, d);
    EXPECT_EQ(ChangedBytes(TPilotRecord{}, r), std::vector<std::size_t>{0x00F});
}

TEST(MedalsData, CrescentOutsideTheGradesIsWrittenBack) {
    TPilotRecord r = RandomRecord(6);
    r.kalidorCrescent = 9;
    StoreMedals(r, FillMedals(r));
    EXPECT_EQ(r.kalidorCrescent, 9);
}

TEST(HistoricData, BwingMissionThreeIsTheByteAt0x252) {
    TPilotRecord r{};
    THistoricData d = FillHistoric(r);
    // Missions count from bit 0, so mission three is bit 2. In the record the same mission is a
    // whole byte holding 1.
    d.craft[3].completed = static_cast<std::uint16_t>(d.craft[3].completed | (1u << 2));
    StoreHistoric(r, d);
    EXPECT_EQ(ChangedBytes(TPilotRecord{}, r), std::vector<std::size_t>{0x252});
    EXPECT_EQ(r.bytes()[0x252], 1);
}

TEST(VictoriesData, SecondMineRowChangesOnlyItsTwoWords) {
    const TPilotRecord before = RandomRecord(7);
    TPilotRecord r = before;
    TVictoriesData d = FillVictories(r);
    // Kills are words starting at 0x636, so row 18 lies at 0x636 + 2 * 18 = 0x65A. The two values
    // consist of four different bytes, which makes swapped columns or a swapped byte order show
    // up.
    d.rows[18].kills = 0x1234;
    d.rows[18].captures = 0x4321;
    StoreVictories(r, d);
    // A byte that already held its new value is missing from ChangedBytes, so the loop checks that
    // the listed offsets are permitted ones instead of expecting all four. The values themselves
    // are checked below, low byte first.
    for (std::size_t at : ChangedBytes(before, r)) {
        EXPECT_TRUE(at == 0x65A || at == 0x65B || at == 0x68A || at == 0x68B) << std::hex << at;
    }
    EXPECT_EQ(r.bytes()[0x65A], 0x34);
    EXPECT_EQ(r.bytes()[0x65B], 0x12);
    EXPECT_EQ(r.bytes()[0x68A], 0x21);
    EXPECT_EQ(r.bytes()[0x68B], 0x43);
}

// A dialog opened and closed with OK: the values pass through the number
// inputs, which limit them to their ranges, and are stored back.
TEST(EditorInputs, OkWithoutEditsStoresTheValuesAsTheInputsLimitThem) {
    struct Case {
        std::string what;
        std::function<void(TPilotRecord&)> stored;
        std::function<void(TPilotRecord&)> okInDialog;
        std::size_t at;
        std::vector<std::uint8_t> expected;
    };
    const auto accuracyOk = OkThrough(FillAccuracy, StoreAccuracy,
                                      {{0, {kAccuracyInputs.begin(), kAccuracyInputs.end()}}});
    const auto trainingOk = OkThrough(FillTraining, StoreTraining, {{0, TrainingInputs()}});
    const auto victoriesOk = OkThrough(FillVictories, StoreVictories, {{0, kAllVictoriesInputs}});
    const auto profileOk = OkThrough(FillProfile, StoreProfile, {{4, {kTodPointsInput}}});
    std::vector<InputRun> historicRuns;
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        // Each craft's entry has its two-byte mission mask in front of the scores. Without the + 2
        // the clamp would treat the mask and half of the first score as one longint.
        historicRuns.push_back({sizeof(THistoricCraft) * c + 2,
                                std::vector(kHistoricMissionCount, kHistoricScoreInput)});
    }
    const auto historicOk = OkThrough(FillHistoric, StoreHistoric, historicRuns);
    // Expected bytes are low byte first: 70000 is cut to 65535, hence FF FF 00 00. Kills of 40000
    // must end as 0x7FFF, which needs the field read as unsigned; as a signed word it would be
    // -25536 and could not reach the top of the range. The historic offset counts 64 bytes per
    // craft and 4 per mission, so craft 2, mission 4 is at 0x0A0 + 128 + 16.
    const std::vector<Case> cases = {
        {"space victories 70000",
         [](TPilotRecord& r) { r.todSpaceVictories = 70000; },
         accuracyOk,
         0x630,
         {0xFF, 0xFF, 0x00, 0x00}},
        {"space victories 1000",
         [](TPilotRecord& r) { r.todSpaceVictories = 1000; },
         accuracyOk,
         0x630,
         {0xE8, 0x03, 0x00, 0x00}},
        {"space victories -1",
         [](TPilotRecord& r) { r.todSpaceVictories = -1; },
         accuracyOk,
         0x630,
         {0, 0, 0, 0}},
        {"negative laser count",
         [](TPilotRecord& r) { r.todLaserGroundHits = -9; },
         accuracyOk,
         0x69E,
         {0, 0, 0, 0}},
        {"craft lost 65535 fits",
         [](TPilotRecord& r) { r.todCraftLost = 65535; },
         accuracyOk,
         0x6A8,
         {0xFF, 0xFF}},
        {"training level 200",
         [](TPilotRecord& r) { r.trainingLevels[0] = 200; },
         trainingOk,
         0x086,
         {99}},
        {"negative training score",
         [](TPilotRecord& r) { r.trainingScores[5] = -3; },
         trainingOk,
         0x03A,
         {0, 0, 0, 0}},
        {"kills 40000",
         [](TPilotRecord& r) { r.todKills[0] = 40000; },
         victoriesOk,
         0x636,
         {0xFF, 0x7F}},
        {"negative points",
         [](TPilotRecord& r) { r.todPoints = -1; },
         profileOk,
         0x004,
         {0, 0, 0, 0}},
        {"negative historic score",
         [](TPilotRecord& r) { r.historicScores[2][4] = -50; },
         historicOk,
         0x0A0 + 64 * 2 + 16,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TPilotRecord r{};
        c.stored(r);
        c.okInDialog(r);
        EXPECT_EQ(BytesAt(r, c.at, c.expected.size()), c.expected) << c.what;
    }
}

// Every value an input accepts fits its record field: storing the range's
// ends and reading them again gives the same values.
TEST(EditorInputs, RangeEndsSurviveTheWriteBack) {
    const auto check = [](auto fill, auto store, std::span<const TInputRange> inputs,
                          const char* what) {
        for (bool top : {false, true}) {
            auto d = fill(TPilotRecord{});
            auto bytes = TransferBytes(d);
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                const std::int32_t v = top ? inputs[i].max : inputs[i].min;
                std::memcpy(bytes.data() + 4 * i, &v, 4);
            }
            // The target starts with unrelated contents, so a field that store left out would most
            // likely read back wrong instead of matching by luck.
            TPilotRecord r = RandomRecord(11);
            store(r, d);
            auto again = fill(r);
            EXPECT_TRUE(std::ranges::equal(TransferBytes(again), bytes)) << what << top;
        }
    };
    check(FillAccuracy, StoreAccuracy, kAccuracyInputs, "accuracy");
    check(FillTraining, StoreTraining, TrainingInputs(), "training");
    check(FillVictories, StoreVictories, kAllVictoriesInputs, "victories");
}

}  // namespace
