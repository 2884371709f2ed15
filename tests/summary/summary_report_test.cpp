/*
 * Tests the pilot summary report as a list of text lines at fixed positions, and the text that
 * joins those lines for output. Each report test fills a pilot record, passes it with a file name
 * to BuildSummaryReport, and checks lines by their 1-based number through Line. One group pins the
 * layout, with a worked example and with random, all-ones and all-zero records; the others set a
 * few fields and check the lines those fields feed. The line numbers are written out by hand in
 * several tests, so adding or removing a report line shifts expectations across the file.
 */
#include "summary/summary_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/sample_pilot.h"

using namespace pilot;
using namespace summary;

namespace {

// Line n of a report, counted from 1 as the report's layout counts it.
const std::string& Line(const std::vector<std::string>& report, std::size_t n) {
    // at() throws when the report is shorter than n, so a missing line fails the running test
    // instead of reading past the end. Passing 0 wraps to the largest index and throws as well.
    return report.at(n - 1);
}

// Compares a run of consecutive lines and keeps going after a mismatch, so one run shows each line
// that differs. Lines outside the run are not looked at, which is why callers choose the stretches
// they want to pin.
void ExpectLinesFrom(const std::vector<std::string>& report, std::size_t first,
                     const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(first + i));
        EXPECT_EQ(Line(report, first + i), expected[i]);
    }
}

// The rule is 78 characters wide, the same width as the viewer inside a full 80-column window.
const std::string kRule(78, '-');

// Pins exact wording and padding, trailing spaces included, for the stretches where the layout
// changes: the head, the totals, and the tours with unusual rows. The 74 victories are the sum of
// the kills column, 41 + 17 + 9 + 2 + 3 + 1 + 1 for the Corvette. Percentages drop the fraction: 9
// hits of 520 shots is 1.7 and prints 1%, and 3 of 38 is 7.9 and prints 7%.
TEST(SummaryReport, WorkedExampleLineForLine) {
    const auto report = BuildSummaryReport(MakeWorkedExamplePilot(), "/home/ace/pilots/ROOKIE.PLT");
    ASSERT_EQ(report.size(), kSummaryLineCount);
    ExpectLinesFrom(report, 1,
                    {
                        kRule,
                        "Lieutenant ROOKIE",
                        "Alive with 950 Tour of Duty Points",
                        kRule,
                        "",
                        "Completed Training Levels",
                        "     X-wing has completed level 5",
                        "     Y-wing has completed level 3",
                        "     A-wing has completed level 0",
                        "     B-wing has completed level 0",
                        "",
                        "Training Best Scores",
                        "     X-wing has a best score of 870",
                        "     Y-wing has a best score of 415",
                        "     A-wing has a best score of 0",
                        "     B-wing has a best score of 0",
                        "",
                        kRule,
                        "",
                        "Best Scores for Historic Combat Mission",
                        "",
                        "     X-wing Historic Combat Missions (Completed 1,2,3)",
                        "          Mission 1: 512              Mission 4: 0      ",
                        "          Mission 2: 448              Mission 5: 0      ",
                        "          Mission 3: 396              Mission 6: 0      ",
                        "",
                        "     Y-wing Historic Combat Missions (Completed None)",
                    });
    ExpectLinesFrom(
        report, 44,
        {
            "Tour of Duty Space Victories (Captured): 74 (1)",
            "",
            "     Craft           Kills   Captures     Craft           Kills   Captures",
            "     -----           -----   --------     -----           -----   --------",
            "     X-wing          0       0            Calamari        0       0      ",
            "     Y-wing          0       0            Nebulan B       0       0      ",
            "     A-wing          0       0            Corvette        1       0      ",
            "     TIE Fighter     41      0            Star Destroyer  0       0      ",
            "     TIE Interceptor 17      0            TIE Advanced    0       0      ",
            "     TIE Bomber      9       0            Mine            0       0      ",
            "     Gunboat         2       0            Mine            0       0      ",
            "     Transport       3       0            Mine            0       0      ",
            "     Shuttle         1       1            Mine            0       0      ",
            "     Tug             0       0            Com Sat         0       0      ",
            "     Container       0       0            Com Sat         0       0      ",
            "     Freighter       0       0            Space Probe     0       0      ",
            "",
            "TOD Surface Victories: 0",
            "",
            "TOD Lasers Fired: 520",
            "     Craft Hits: 137 (26%)     Ground Hits: 9 (1%)",
            "",
            "TOD Homing Projectiles Fired: 38",
            "     Craft Hits: 29 (76%)     Ground Hits: 3 (7%)",
            "",
            "TOD Craft Lost: 0",
            "",
            kRule,
            "",
            "Tour of Duty I is Inactive",
            "",
            "     Tour of Duty I Scores:",
            "          Mission  1: 0           Mission  7: 0      ",
        });
    // Tour IV prints mission 12 twice on purpose: row 2 holds slot 14 on the right and row 3 holds
    // slot 15, and both slots carry the number 12. TourRowsShowMissionNumbersPerSlot has the full
    // slot list.
    ExpectLinesFrom(report, 104,
                    {
                        "Tour of Duty IV is Inactive",
                        "",
                        "     Tour of Duty IV Scores:",
                        "          Mission  1: 0           Mission 11: 0      ",
                        "          Mission  2: 0           Mission 12: 0      ",
                        "          Mission  3: 0           Mission 12: 0      ",
                    });
    // The end of tour VI, where a 25th slot does not fit in two columns of twelve and gets a row
    // of its own under the right column.
    ExpectLinesFrom(report, 150,
                    {
                        "          Mission 12: 0           Mission 24: 0      ",
                        "                                  Mission 25: 0      ",
                        "",
                        "Tour of Duty VII is Inactive",
                    });
    EXPECT_EQ(Line(report, 187), kRule);
}

// The lines that stand at the same place whatever the record holds.
void ExpectFixedLayout(const std::vector<std::string>& report) {
    // A fatal failure returns from this helper only, so the calling test still goes on to its next
    // record. Stopping here keeps the numbered checks below from running on a report of the wrong
    // length.
    ASSERT_EQ(report.size(), kSummaryLineCount);
    for (std::size_t n : {1u, 4u, 18u, 42u, 71u, 187u}) EXPECT_EQ(Line(report, n), kRule) << n;
    for (std::size_t n :
         {5u, 11u, 17u, 19u, 21u, 26u, 31u, 36u, 41u, 43u, 45u, 60u, 62u, 65u, 68u, 70u, 72u})
        EXPECT_EQ(Line(report, n), "") << n;
    EXPECT_EQ(Line(report, 6), "Completed Training Levels");
    EXPECT_EQ(Line(report, 12), "Training Best Scores");
    EXPECT_EQ(Line(report, 20), "Best Scores for Historic Combat Mission");
    EXPECT_TRUE(Line(report, 44).starts_with("Tour of Duty Space Victories (Captured): "));
    EXPECT_TRUE(Line(report, 61).starts_with("TOD Surface Victories: "));
    EXPECT_TRUE(Line(report, 69).starts_with("TOD Craft Lost: "));
    const struct {
        std::size_t first;
        std::string roman;
        std::size_t lines;
    } tours[] = {{73, "I", 10},  {83, "II", 10},  {93, "III", 11},  {104, "IV", 16},
                 {120, "V", 16}, {136, "VI", 17}, {153, "VII", 17}, {170, "VIII", 17}};
    for (const auto& t : tours) {
        SCOPED_TRACE("tour " + t.roman);
        EXPECT_TRUE(Line(report, t.first).starts_with("Tour of Duty " + t.roman + " is "));
        EXPECT_EQ(Line(report, t.first + 1), "");
        EXPECT_EQ(Line(report, t.first + 2), "     Tour of Duty " + t.roman + " Scores:");
        for (std::size_t n = t.first + 3; n < t.first + t.lines - 1; ++n)
            EXPECT_TRUE(Line(report, n).starts_with("          ")) << n;
        EXPECT_EQ(Line(report, t.first + t.lines - 1), "");
    }
    for (const std::string& line : report) EXPECT_LE(line.size(), 255u);
}

TEST(SummaryReport, AlwaysTheSameLayoutWhateverTheRecord) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round gives
    // the same record on each run.
    std::mt19937 random(1706);
    const std::string names[] = {"", "/x/y.PLT", "rookie", "/home/ace/pilots/Wedge.plt"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TPilotRecord p{};
        // Writes through the record's raw bytes, so fields also get values outside their normal
        // codes, such as a rank of 200. The layout has to hold for those too.
        for (auto& b : p.bytes()) b = static_cast<std::uint8_t>(random() % 256);
        ExpectFixedLayout(BuildSummaryReport(p, names[round % 4]));
    }
    TPilotRecord allOnes{};
    std::ranges::fill(allOnes.bytes(), 0xFF);
    ExpectFixedLayout(BuildSummaryReport(allOnes, "ones"));
    ExpectFixedLayout(BuildSummaryReport(TPilotRecord{}, "zeros"));
}

// A mission counts as completed only when its flag is exactly 1. The flags 1, 2, 1 give "1,3", and
// 255 counts as little as 0 does, so a plain nonzero test in the report would fail here.
TEST(SummaryReport, CompletionListsCountOnlyFlagsOfOne) {
    const struct {
        std::array<std::uint8_t, 6> flags;
        std::string list;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, "None"},  {{1, 1, 1, 1, 1, 1}, "1,2,3,4,5,6"},
        {{0, 0, 0, 0, 1, 0}, "5"},     {{1, 2, 1, 0, 0, 0}, "1,3"},
        {{2, 2, 2, 2, 2, 2}, "None"},  {{255, 0, 0, 0, 0, 1}, "6"},
        {{0, 1, 0, 1, 0, 1}, "2,4,6"},
    };
    const char* crafts[] = {"X-wing", "Y-wing", "A-wing", "B-wing"};
    for (const auto& c : cases) {
        for (std::size_t craft = 0; craft < 4; ++craft) {
            SCOPED_TRACE(c.list + " for " + crafts[craft]);
            TPilotRecord p{};
            // Only one craft gets flags in each round, so a list printed under the wrong craft
            // shows up in the loop over the others.
            std::ranges::copy(c.flags, p.historicCompleted[craft].begin());
            // Slots beyond mission 6 are never read.
            std::fill(p.historicCompleted[craft].begin() + 6, p.historicCompleted[craft].end(), 1);
            const auto report = BuildSummaryReport(p, "P");
            for (std::size_t other = 0; other < 4; ++other)
                EXPECT_EQ(Line(report, 22 + 5 * other),
                          std::string("     ") + crafts[other] +
                              " Historic Combat Missions (Completed " +
                              (other == craft ? c.list : "None") + ")");
        }
    }
}

// Chooses between the two sets of counters. The laser fields take negative numbers, while the
// projectile fields are unsigned 16-bit words, so the cases for projectiles stay within 0 to
// 65535.
enum class TWeapon { Lasers, Projectiles };

// Puts shots and hits into the weapon's fields (words for projectiles) and
// returns the report's line numbers of its shots line and hits line.
std::pair<std::size_t, std::size_t> SetWeapon(TPilotRecord& p, TWeapon weapon, std::int32_t shots,
                                              std::int32_t craftHits, std::int32_t groundHits) {
    if (weapon == TWeapon::Lasers) {
        p.todLasersFired = shots;
        p.todLaserCraftHits = craftHits;
        p.todLaserGroundHits = groundHits;
        // The shots line and the hits line below it, at their fixed places in the layout.
        return {63, 64};
    }
    p.todProjectilesFired = static_cast<std::uint16_t>(shots);
    p.todProjectileCraftHits = static_cast<std::uint16_t>(craftHits);
    p.todProjectileGroundHits = static_cast<std::uint16_t>(groundHits);
    return {66, 67};
}

// The percentage is hits * 100 / shots with the fraction dropped toward zero, so 2 of 3 prints 66
// and -100 of 3 prints -3333. Shots of zero or less print 0% instead of dividing. Hits may exceed
// shots, so values over 100% are expected. A result outside the signed 32-bit range is held at its
// limit: 2147483647 hits from one shot would be 214748364700% and prints 2147483647%.
TEST(SummaryReport, HitPercentagesAreTruncatedAndGuarded) {
    constexpr auto L = TWeapon::Lasers;
    constexpr auto P = TWeapon::Projectiles;
    // Some rows guard against particular ways of computing. 29 of 100 must print 29, where 0.29 *
    // 100 in double precision falls just under 29 and would be cut to 28. 2147483647 of 2147483647
    // must print 100, which needs a product wider than 32 bits.
    const struct {
        TWeapon weapon;
        std::int32_t shots, craftHits, groundHits;
        std::string hitsLine;
    } cases[] = {
        {L, 0, 5, 0, "     Craft Hits: 5 (0%)     Ground Hits: 0 (0%)"},
        {L, 100, 150, 0, "     Craft Hits: 150 (150%)     Ground Hits: 0 (0%)"},
        {L, 3, 1, 2, "     Craft Hits: 1 (33%)     Ground Hits: 2 (66%)"},
        {L, 100, 29, 100, "     Craft Hits: 29 (29%)     Ground Hits: 100 (100%)"},
        {L, -10, 5, 5, "     Craft Hits: 5 (0%)     Ground Hits: 5 (0%)"},
        {L, 3, -1, -100, "     Craft Hits: -1 (-33%)     Ground Hits: -100 (-3333%)"},
        {L, 1, 2147483647, -2147483647 - 1,
         "     Craft Hits: 2147483647 (2147483647%)     Ground Hits: -2147483648 (-2147483648%)"},
        {L, 2147483647, 2147483647, 1,
         "     Craft Hits: 2147483647 (100%)     Ground Hits: 1 (0%)"},
        {P, 0, 5, 7, "     Craft Hits: 5 (0%)     Ground Hits: 7 (0%)"},
        {P, 3, 2, 1, "     Craft Hits: 2 (66%)     Ground Hits: 1 (33%)"},
        {P, 1, 65535, 0, "     Craft Hits: 65535 (6553500%)     Ground Hits: 0 (0%)"},
        {P, 65535, 65535, 65534, "     Craft Hits: 65535 (100%)     Ground Hits: 65534 (99%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitsLine);
        TPilotRecord p{};
        const auto [shotsLine, hitsLine] =
            SetWeapon(p, c.weapon, c.shots, c.craftHits, c.groundHits);
        const auto report = BuildSummaryReport(p, "P");
        // Checks only the end of the line, because the two weapons have different text before "
        // Fired: ".
        EXPECT_TRUE(Line(report, shotsLine).ends_with(" Fired: " + std::to_string(c.shots)));
        EXPECT_EQ(Line(report, hitsLine), c.hitsLine);
        // The other weapon's line is untouched.
        EXPECT_EQ(Line(report, hitsLine == 64 ? 67 : 64),
                  "     Craft Hits: 0 (0%)     Ground Hits: 0 (0%)");
    }
}

TEST(SummaryReport, ScoreFieldsCutLongValuesAndKeepSigns) {
    TPilotRecord p{};
    p.todPoints = -5;
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit in a
    // 32-bit int.
    p.trainingScores[2] = -2147483647 - 1;
    p.historicScores[1][0] = 999999;  // six digits: whole
    p.historicScores[1][5] = -42;
    p.historicScores[1][1] = 12345678;  // eight digits: the first seven
    p.tourScores[0][0] = 12345678;
    p.tourScores[0][6] = -1234567;  // eight characters with the sign
    p.tourScores[7][24] = 2147483647;
    const auto report = BuildSummaryReport(p, "P");
    EXPECT_EQ(Line(report, 3), "Alive with -5 Tour of Duty Points");
    EXPECT_EQ(Line(report, 15), "     A-wing has a best score of -2147483648");
    EXPECT_EQ(Line(report, 28), "          Mission 1: 999999           Mission 4: 0      ");
    EXPECT_EQ(Line(report, 29), "          Mission 2: 1234567          Mission 5: 0      ");
    EXPECT_EQ(Line(report, 30), "          Mission 3: 0                Mission 6: -42    ");
    EXPECT_EQ(Line(report, 76), "          Mission  1: 1234567     Mission  7: -123456");
    EXPECT_EQ(Line(report, 185), "                                  Mission 25: 2147483");
}

// The mission number and score of each cell of a tour's score rows.
struct TCell {
    int number;
    std::int32_t score;
};

// Reads a row as repeated groups of word, number and score separated by blanks. In "Mission  1:
// 1001" the number is read as "1:", and stoi stops at the colon and gives 1. The loop ends at the
// first incomplete group, so a blank line gives no cells. Spacing is lost here, and the caller
// checks the columns separately.
std::vector<TCell> ParseCells(const std::string& line) {
    std::vector<TCell> cells;
    std::istringstream in(line);
    std::string word, number;
    std::int32_t score = 0;
    while (in >> word >> number >> score) {
        EXPECT_EQ(word, "Mission");
        cells.push_back({std::stoi(number), score});
    }
    return cells;
}

// "Mission %2d:" spelled out: one-digit numbers stand after two spaces.
std::string MissionLabel(int number) {
    // Both forms come out 11 characters long, the length the caller cuts from the row: "Mission
    // 1:" and "Mission 12:".
    return (number < 10 ? "Mission  " : "Mission ") + std::to_string(number) + ":";
}

TEST(SummaryReport, TourRowsShowMissionNumbersPerSlot) {
    // Scores name their slot, so each cell shows which slot it printed.
    TPilotRecord p{};
    for (std::size_t t = 0; t < kTourCount; ++t)
        for (std::size_t s = 0; s < kTourScoreSlotCount; ++s)
            p.tourScores[t][s] = static_cast<std::int32_t>(1000 * (t + 1) + s + 1);
    const auto report = BuildSummaryReport(p, "P");

    const std::vector<int> identity = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    // One entry per tour, in the order of the record. In tours IV and V some neighbouring slots
    // share a mission number, so 24 slots cover missions 1 to 20: in tour IV slots 6 and 7 both
    // print as mission 6, and slot 13 prints as mission 11. The other tours print the slot number
    // itself.
    const struct {
        std::size_t firstRow;
        int rows;
        bool extraRow;
        std::vector<int> numbers;  // shown for slots 1, 2, ...
    } tours[] = {
        {76, 6, false, identity},
        {86, 6, false, identity},
        {96, 7, false, identity},
        {107, 12, false, {1,  2,  3,  4,  5,  6,  6,  7,  8,  8,  9,  10,
                          11, 12, 12, 13, 14, 15, 16, 16, 17, 18, 19, 20}},
        {123, 12, false, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11,
                          12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 20, 20}},
        {139, 12, true, identity},
        {156, 12, true, identity},
        {173, 12, true, identity},
    };
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const auto& tour = tours[t];
        const auto tourBase = static_cast<std::int32_t>(1000 * (t + 1));
        for (int i = 1; i <= tour.rows; ++i) {
            const std::string& line = Line(report, tour.firstRow + std::size_t(i) - 1);
            SCOPED_TRACE(line);
            const auto cells = ParseCells(line);
            // Has to be fatal, since the checks below index both cells.
            ASSERT_EQ(cells.size(), 2u);
            // Slots run down the left column first and then down the right one. With 6 rows, row 1
            // holds slots 1 and 7; with 12 rows it holds slots 1 and 13.
            const int left = i, right = i + tour.rows;
            EXPECT_EQ(cells[0].score, tourBase + left);
            EXPECT_EQ(cells[1].score, tourBase + right);
            EXPECT_EQ(cells[0].number, tour.numbers[std::size_t(left - 1)]);
            EXPECT_EQ(cells[1].number, tour.numbers[std::size_t(right - 1)]);
            // The left label starts at column 10 and the right one at column 34: an 11-character
            // label, a space, a seven-character score and five spaces lie between.
            EXPECT_EQ(line.substr(10, 11), MissionLabel(cells[0].number));
            EXPECT_EQ(line.substr(34, 11), MissionLabel(cells[1].number));
        }
        const std::string& after = Line(report, tour.firstRow + std::size_t(tour.rows));
        if (tour.extraRow) {
            // The three closing spaces pad the four-digit score to the seven characters of a cell.
            EXPECT_EQ(after, std::string(34, ' ') + "Mission 25: " + std::to_string(tourBase + 25) +
                                 "   ");
        } else {
            EXPECT_EQ(after, "");
        }
    }
}

// Counts above 32767 must not turn negative, and the totals must not wrap at 16 bits. With the 24
// entries filled, kills add up to 24 * 32767 = 786408 and captures to 24 * 65535 = 1572840.
TEST(SummaryReport, VictoryCountsAndTotalsAreUnsigned) {
    TPilotRecord p{};
    // Entry 0 is the first row on the left and entry 23 the last row on the right, so the two
    // together also pin the order of the table.
    p.todKills[0] = 40000;
    p.todCaptures[23] = 65535;
    auto report = BuildSummaryReport(p, "P");
    EXPECT_EQ(Line(report, 44), "Tour of Duty Space Victories (Captured): 40000 (65535)");
    EXPECT_EQ(Line(report, 48),
              "     X-wing          40000   0            Calamari        0       0      ");
    EXPECT_EQ(Line(report, 59),
              "     Freighter       0       0            Space Probe     0       65535  ");

    for (auto& k : p.todKills) k = 32767;
    for (auto& c : p.todCaptures) c = 65535;
    report = BuildSummaryReport(p, "P");
    EXPECT_EQ(Line(report, 44), "Tour of Duty Space Victories (Captured): 786408 (1572840)");

    // The record's own space victory count is not part of the report.
    TPilotRecord q{};
    // The rest of the record is zero, so the digits 31337 could reach the report only from this
    // field.
    q.todSpaceVictories = 31337;
    for (const std::string& line : BuildSummaryReport(q, "P"))
        EXPECT_EQ(line.find("31337"), std::string::npos) << line;
}

// A level of 255 or a count of 65535 would print as -1 if read as signed. The laser count is the
// signed one here and does print -1.
TEST(SummaryReport, WordsAndBytesPrintUnsigned) {
    TPilotRecord p{};
    p.trainingLevels[3] = 255;
    p.todSurfaceVictories = 65535;
    p.todCraftLost = 65535;
    p.todProjectilesFired = 65535;
    p.todLasersFired = -1;
    const auto report = BuildSummaryReport(p, "P");
    EXPECT_EQ(Line(report, 10), "     B-wing has completed level 255");
    EXPECT_EQ(Line(report, 61), "TOD Surface Victories: 65535");
    EXPECT_EQ(Line(report, 63), "TOD Lasers Fired: -1");
    EXPECT_EQ(Line(report, 66), "TOD Homing Projectiles Fired: 65535");
    EXPECT_EQ(Line(report, 69), "TOD Craft Lost: 65535");
}

// The cases sit on both sides of the last code that has a word: rank 5 is General while rank 6
// prints as a number, and likewise status 2 and 3, and tour status 3 and 4. The value 255 shows
// that the number is printed unsigned.
TEST(SummaryReport, CodesWithoutTextPrintTheirNumber) {
    const struct {
        std::uint8_t rank, status, tourStatus;
        std::string line2, line3, line73;
    } cases[] = {
        {5, 2, 3, "General ACE", "Killed with 0 Tour of Duty Points", "Tour of Duty I is Complete"},
        {0, 1, 2, "Flight Cadet ACE", "Captured with 0 Tour of Duty Points",
         "Tour of Duty I is Incomplete"},
        {6, 3, 4, "Rank 6 ACE", "Status 3 with 0 Tour of Duty Points",
         "Tour of Duty I is Status 4"},
        {255, 255, 255, "Rank 255 ACE", "Status 255 with 0 Tour of Duty Points",
         "Tour of Duty I is Status 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line2);
        TPilotRecord p{};
        p.rank = c.rank;
        p.status = c.status;
        p.tourStatus[0] = c.tourStatus;
        const auto report = BuildSummaryReport(p, "ace.plt");
        EXPECT_EQ(Line(report, 2), c.line2);
        EXPECT_EQ(Line(report, 3), c.line3);
        EXPECT_EQ(Line(report, 73), c.line73);
    }
}

TEST(SummaryReport, PilotNameIsTheFileNameOnlyInCapitals) {
    const struct {
        std::string fileName, line2;
    } cases[] = {
        {"/home/ace/pilots/ROOKIE.PLT", "Flight Cadet ROOKIE"},
        {"ROOKIE.PLT", "Flight Cadet ROOKIE"},
        {"pilots/rookie.plt", "Flight Cadet ROOKIE"},
        {"/a.dir/Red.Leader.plt", "Flight Cadet RED.LEADER"},
        {"wedge", "Flight Cadet WEDGE"},
        {"", "Flight Cadet "},
        {"/tmp/pil\xC3\xA9.plt", "Flight Cadet PIL\x82"},  // UTF-8 e acute as CP437
        {"/tmp/bad\xFF.plt", "Flight Cadet BAD?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(Line(BuildSummaryReport(TPilotRecord{}, c.fileName), 2), c.line2);
    }
}

// Line ends close lines and do not separate them, so the last line has one too. An empty list
// gives empty text while a list with one blank line gives one line end. Spaces at the end of a
// line are kept.
TEST(SummaryText, EveryLineEndsInCrLfAndNothingFollows) {
    EXPECT_EQ(SummaryText({}), "");
    EXPECT_EQ(SummaryText({""}), "\r\n");
    EXPECT_EQ(SummaryText({"a", "", "b  "}), "a\r\n\r\nb  \r\n");

    const auto report = BuildSummaryReport(MakeWorkedExamplePilot(), "ROOKIE.PLT");
    const std::string text = SummaryText(report);
    std::string expected;
    for (const auto& line : report) expected += line + "\r\n";
    EXPECT_EQ(text, expected);
    // Exactly one of each per line also shows that no report line carries a line break of its own.
    EXPECT_EQ(std::ranges::count(text, '\n'), 187);
    EXPECT_EQ(std::ranges::count(text, '\r'), 187);
}

}  // namespace
