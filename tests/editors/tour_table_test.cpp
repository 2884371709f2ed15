/*
 * Checks the static description of the eight tour dialogs and the conversion between a pilot
 * record and the data those dialogs exchange. The table tests compare numbering, names, texts and
 * rectangles with one another, since a row's number, name and score input are placed separately
 * yet must share a line. The data tests go from record to transfer data with FillTour, change it
 * as a user might, and return it with StoreTour. Transfer data is a variant of two types that
 * differ in where the status word stands, so the helpers reach its members through std::visit.
 */
#include "editors/tour_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "commands/ids.h"
#include "pilot/code_tables.h"
#include "support/random_record.h"

using namespace commands;
using namespace pilot;
using namespace editors;

namespace {

// Works for both alternatives of the variant because they use the same member names; a generic
// lambda is compiled once for each.
std::int32_t ShownHighest(const TTourData& d) {
    return std::visit([](const auto& x) { return x.highestHistoricOp; }, d);
}
void EnterHighest(TTourData& d, std::int32_t v) {
    std::visit([v](auto& x) { x.highestHistoricOp = v; }, d);
}
void EnterScore(TTourData& d, std::size_t i, std::int32_t v) {
    std::visit([i, v](auto& x) { x.scores[i] = v; }, d);
}

TEST(TourTable, EachTourHasItsTitleCommandHelpContextAndSlots) {
    const char* titles[kTourCount] = {"Tour of Duty I",   "Tour of Duty II",  "Tour of Duty III",
                                      "Tour of Duty IV",  "Tour of Duty V",   "Tour of Duty VI",
                                      "Tour of Duty VII", "Tour of Duty VIII"};
    const int operations[kTourCount] = {12, 12, 14, 20, 20, 25, 25, 25};
    // Titles, commands and help contexts advance in step with the tour index: commands by 1, help
    // contexts by 10. The operation count is the number of numbered missions, while rowCount also
    // includes alternative rows and must equal the score slots the tour uses.
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const TTourDialogInfo& s = kTourTable[t];
        EXPECT_EQ(s.title, titles[t]);
        EXPECT_EQ(s.command, cmEditTour1 + t);
        EXPECT_EQ(s.helpCtx, hcEditTour1 + 10 * t);
        EXPECT_EQ(s.operationCount, operations[t]) << t;
        EXPECT_EQ(static_cast<int>(s.rowCount()), kTours[t].usedSlots) << t;
        const TInputRange op = OperationInput(s);
        EXPECT_EQ(op.maxLen, 2);
        EXPECT_EQ(op.min, 0);
        EXPECT_EQ(op.max, operations[t]);
    }
    // Ties the far end of both series to their own constants. For the help contexts this means
    // that hcEditTour1 + 70 is hcEditTour8; a gap in the ids would show here.
    EXPECT_EQ(kTourTable[7].command, cmEditTour8);
    EXPECT_EQ(kTourTable[7].helpCtx, hcEditTour8);
}

// Numbered rows count 1..M; a "--" row is the b) alternative of the a) row above it.
TEST(TourTable, MissionNumbersRunOneToMWithAlternativesMarked) {
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const TTourDialogInfo& s = kTourTable[t];
        // Next number expected. Alternative rows skip the increment, so it ends one past the
        // operation count: tour IV has 24 rows, four of them "--", and finishes at 21.
        int next = 1;
        for (std::size_t row = 0; row < s.rowCount(); ++row) {
            const TTourMission& m = s.missions[row];
            if (m.number == "--") {
                // The row above is read next, so a "--" in the first row has to end the test here.
                ASSERT_GT(row, 0u);
                EXPECT_TRUE(s.missions[row - 1].name.starts_with("a) ")) << t << ":" << row;
                EXPECT_TRUE(m.name.starts_with("b) ")) << t << ":" << row;
                continue;
            }
            const std::string expected = (next < 10 ? "0" : "") + std::to_string(next);
            EXPECT_EQ(m.number, expected) << "tour " << t + 1 << " row " << row + 1;
            EXPECT_EQ(m.name.empty(), s.layout == TTourLayout::NumbersOnly) << t << ":" << row;
            ++next;
        }
        EXPECT_EQ(next - 1, s.operationCount) << t;
    }
}

TEST(TourTable, NumberingTextsRunTheCellsOfTheirColumn) {
    struct Case {
        std::size_t tour, text;
        std::string expected;
    };
    // A cell is two characters, and the cells follow one another without separators, so the
    // string's length is twice the number of rows covered. Tour IV has 15 cells in its first
    // column and 9 in its second, together its 24 rows. In tour V the second column opens with
    // "--", the alternative to mission 14 at the foot of the first.
    const std::vector<Case> cases = {
        {0, 0, "010203040506070809101112"},     {1, 0, "010203040506070809101112"},
        {2, 0, "0102030405060708091011121314"}, {3, 0, "010203040506--0708--09101112--"},
        {3, 3, "13141516--17181920"},           {4, 0, "0102030405060708091011--121314"},
        {4, 3, "--151617--181920--"},           {5, 0, "01020304050607080910111213"},
        {7, 1, "141516171819202122232425"},
    };
    for (const Case& c : cases) {
        const TTourDialogInfo& s = kTourTable[c.tour];
        ASSERT_EQ(s.texts[c.text].kind, TTourTextKind::Numbers);
        EXPECT_EQ(TourTextContent(s, s.texts[c.text]), c.expected) << c.tour << ":" << c.text;
    }
}

// The carriage return stands between names and not after the last one. In the tour V check, 23
// characters of the first name, the return and 14 characters of the next make up the 38 compared.
// The quotation marks in "Blunt Stick" are part of the name and count towards its 23 characters.
TEST(TourTable, NameTextsJoinTheirRowsWithCarriageReturns) {
    const TTourDialogInfo& iv = kTourTable[3];
    EXPECT_EQ(TourTextContent(iv, iv.texts[2]),
              "Capture Ghorin's Y-wings\ra) Raid Storage Area\rb) Corvette Alley");
    const TTourDialogInfo& v = kTourTable[4];
    EXPECT_EQ(TourTextContent(v, v.texts[1]).substr(0, 38),
              "Protect B-wing Assembly\rCover B-wing E");
    EXPECT_EQ(v.missions[21].name, "Operation \"Blunt Stick\"");
    EXPECT_EQ(v.missions[21].name.size(), 23u);
}

// Every number cell and name lands beside the score input of its row, in
// its colour, once; every name fits its text's width.
TEST(TourTable, TextsLineUpWithTheScoreInputs) {
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const TTourDialogInfo& s = kTourTable[t];
        // How often each row is covered by a number cell and by a name. Counting exposes both a
        // row left out and one covered by two texts, which the position checks alone would miss.
        std::vector<int> numbered(s.rowCount()), named(s.rowCount());
        for (const TTourText& text : s.texts) {
            const bool numbers = text.kind == TTourTextKind::Numbers;
            EXPECT_EQ(text.color, numbers ? 0x0C : 0x0A);
            EXPECT_EQ(text.bounds.height(), text.rows) << t;
            if (numbers) {
                EXPECT_EQ(text.bounds.width(), 2);
            }
            EXPECT_LE(TourTextContent(s, text).size(), 255u);
            for (int k = 0; k < text.rows; ++k) {
                // Line k of a text belongs to row firstRow + k, whatever column the text stands
                // in. The check that follows protects the counting vectors, which are indexed by
                // this row.
                const auto row = static_cast<std::size_t>(text.firstRow + k);
                ASSERT_LT(row, s.rowCount());
                const TRect input = ScoreInputBounds(s, row);
                EXPECT_EQ(text.bounds.a.y + k, input.a.y) << "tour " << t + 1 << " row " << row;
                // The right edge of a rectangle is exclusive, so a text may end exactly where the
                // input begins but may not reach into it.
                EXPECT_LT(text.bounds.b.x, input.a.x + 1);
                ++(numbers ? numbered : named)[row];
                if (!numbers) {
                    EXPECT_LE(static_cast<int>(s.missions[row].name.size()), text.bounds.width())
                        << s.missions[row].name;
                }
            }
        }
        // In a numbers-only layout the missions have no names, so a name text on one of its rows
        // would be an error.
        const int nameCount = s.layout == TTourLayout::NumbersOnly ? 0 : 1;
        for (std::size_t row = 0; row < s.rowCount(); ++row) {
            EXPECT_EQ(numbered[row], 1) << t << ":" << row;
            EXPECT_EQ(named[row], nameCount) << t << ":" << row;
        }
    }
}

TEST(TourTable, ViewsFitTheDialog) {
    for (const TTourDialogInfo& s : kTourTable) {
        // Coordinates are relative to the dialog, and one cell on each side is kept free for the
        // frame. In a dialog 80 wide, x may run from 1 to 79, the right edge being exclusive.
        // Empty rectangles are refused too, as they would leave a control invisible.
        const auto inside = [&](const TRect& r) {
            return r.a.x >= 1 && r.a.y >= 1 && r.b.x <= s.bounds.width() - 1 &&
                   r.b.y <= s.bounds.height() - 1 && r.width() > 0 && r.height() > 0;
        };
        const TTourControls& c = s.controls;
        for (const TRect& r :
             {c.lastOperationInput, c.lastOperationLabel, c.highestOpInput, c.highestOpLabel,
              c.statusCluster, c.statusLabel, c.okButton, c.cancelButton})
            EXPECT_TRUE(inside(r)) << s.title;
        for (std::size_t row = 0; row < s.rowCount(); ++row)
            EXPECT_TRUE(inside(ScoreInputBounds(s, row))) << s.title << " row " << row;
        for (const TTourText& text : s.texts) EXPECT_TRUE(inside(text.bounds)) << s.title;
        // One row past the end yields the empty rectangle, so a caller can tell that there is no
        // such input.
        EXPECT_EQ(ScoreInputBounds(s, s.rowCount()), (TRect{0, 0, 0, 0}));
    }
}

TEST(TourTable, ScoreInputsStandWhereTheLayoutsPutThem) {
    struct Case {
        std::size_t tour, row;
        TRect bounds;
    };
    // Fixed positions, independent of the table's own arithmetic; the checks above would still
    // pass if texts and inputs moved together. The inputs are nine cells wide and one high, and
    // rows go down by one: in tour V row 15 is at y = 4 and row 23, eight further on, at y = 12.
    const Case cases[] = {
        {0, 0, {37, 5, 46, 6}},  {2, 13, {37, 18, 46, 19}}, {3, 14, {30, 18, 39, 19}},
        {4, 15, {70, 4, 79, 5}}, {4, 23, {70, 12, 79, 13}}, {5, 12, {6, 17, 15, 18}},
        {6, 13, {21, 5, 30, 6}}, {7, 24, {21, 16, 30, 17}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreInputBounds(kTourTable[c.tour], c.row), c.bounds) << c.tour << ":" << c.row;
}

// The record counts historic operations from 0 and uses 255 for none, while the dialog shows 0 for
// none and counts from 1. So 255 is shown as 0, and 6 as 7. Storing goes the other way: 0 becomes
// 255 and M becomes M - 1.
TEST(TourData, HighestHistoricOperationIsShownOneBased) {
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const int m = kTourTable[t].operationCount;
        TPilotRecord r = RandomRecord(static_cast<std::uint32_t>(t));
        r.tourHighestHistoricOp[t] = 255;
        EXPECT_EQ(ShownHighest(FillTour(r, t)), 0);
        r.tourHighestHistoricOp[t] = 0;
        EXPECT_EQ(ShownHighest(FillTour(r, t)), 1);
        r.tourHighestHistoricOp[t] = 6;
        EXPECT_EQ(ShownHighest(FillTour(r, t)), 7);

        TTourData d = FillTour(r, t);
        EnterHighest(d, 0);
        StoreTour(r, t, d);
        EXPECT_EQ(r.tourHighestHistoricOp[t], 255);
        EnterHighest(d, m);
        StoreTour(r, t, d);
        EXPECT_EQ(r.tourHighestHistoricOp[t], m - 1);
    }
}

// The bytes the dialog exchanges, as its controls read them in insertion order.
TEST(TourData, StatusWordFollowsTheScoresOnlyInToursFourAndFive) {
    for (std::size_t t = 0; t < kTourCount; ++t) {
        const std::size_t n = kTourTable[t].rowCount();
        const bool statusLast = t == 3 || t == 4;
        TPilotRecord r = RandomRecord(40 + static_cast<std::uint32_t>(t));
        r.tourLastOperation[t] = 5;
        r.tourHighestHistoricOp[t] = 8;
        r.tourStatus[t] = 3;
        r.tourScores[t][0] = 0x11223344;
        r.tourScores[t][n - 1] = 0x55667788;
        TTourData d = FillTour(r, t);
        EXPECT_EQ(std::holds_alternative<TTourDataStatusLast>(d), statusLast) << t;
        const std::span<std::uint8_t> bytes = TourTransferBytes(d, t);
        ASSERT_EQ(bytes.size(), 10 + 4 * n) << t;

        const std::size_t statusAt = statusLast ? 8 + 4 * n : 8;
        const std::size_t scoresAt = statusLast ? 8 : 10;
        std::int32_t last, highest, first, final;
        std::uint16_t status;
        // Copied out with memcpy because scores that start at offset 10 are not aligned for a
        // 32-bit read through a pointer.
        std::memcpy(&last, bytes.data(), 4);
        std::memcpy(&highest, bytes.data() + 4, 4);
        std::memcpy(&status, bytes.data() + statusAt, 2);
        std::memcpy(&first, bytes.data() + scoresAt, 4);
        std::memcpy(&final, bytes.data() + scoresAt + 4 * (n - 1), 4);
        EXPECT_EQ(last, 5);
        EXPECT_EQ(highest, 9);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(first, 0x11223344);
        EXPECT_EQ(final, 0x55667788);
    }
}

// Two missions of tour V have the same name, in rows 2 and 13. Scores are kept by row and not by
// name, so 111 and 222 must both survive the way back to the record.
TEST(TourData, TourFiveDeliveryRowsHaveTheirOwnSlots) {
    const TTourDialogInfo& v = kTourTable[4];
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < v.rowCount(); ++row)
        if (v.missions[row].name == "Protect B-wing Delivery") rows.push_back(row);
    ASSERT_EQ(rows, (std::vector<std::size_t>{2, 13}));

    TPilotRecord r = RandomRecord(50);
    TTourData d = FillTour(r, 4);
    EnterScore(d, 2, 111);
    EnterScore(d, 13, 222);
    StoreTour(r, 4, d);
    EXPECT_EQ(r.tourScores[4][2].get(), 111);
    EXPECT_EQ(r.tourScores[4][13].get(), 222);
}

// Whatever a transfer record carries past the tour's rows, even one of the
// other order, is not written.
TEST(TourData, SlotsPastTheToursRowsAreNeverWritten) {
    struct Case {
        std::size_t tour;
        std::size_t firstUnused;
    };
    // The status-first record is also given to tours IV and V, whose own order is status-last, so
    // StoreTour has to go by the tour's row count and not by the type it receives. For tour I,
    // slot 11 becomes 1011 while slot 12 keeps its earlier score.
    for (const Case c : {Case{0, 12}, Case{1, 12}, Case{2, 14}, Case{3, 24}, Case{4, 24}}) {
        const TPilotRecord before = RandomRecord(60);
        TPilotRecord r = before;
        TTourDataStatusFirst wide{};
        for (std::size_t i = 0; i < kTourScoreSlotCount; ++i)
            wide.scores[i] = 1000 + static_cast<std::int32_t>(i);
        StoreTour(r, c.tour, wide);
        for (std::size_t i = 0; i < kTourScoreSlotCount; ++i) {
            const std::int32_t expected = i < c.firstUnused ? 1000 + static_cast<std::int32_t>(i)
                                                            : before.tourScores[c.tour][i].get();
            EXPECT_EQ(r.tourScores[c.tour][i].get(), expected) << c.tour << ":" << i;
        }
    }
}

TEST(TourData, OkWithoutEditsStoresOperationsAsTheInputsLimitThem) {
    // Tour I: M = 12. A stored last operation above M shows M; a stored highest
    // operation from M up shows M and comes back as M - 1.
    TPilotRecord r = RandomRecord(70);
    r.tourLastOperation[0] = 30;
    r.tourHighestHistoricOp[0] = 20;
    TTourData d = FillTour(r, 0);
    const TInputRange op = OperationInput(kTourTable[0]);
    // Does by hand what the number inputs do to values outside 0 to 12. The last operation of 30
    // comes down to 12. The highest historic operation of 20 counts as 21 from one, comes down to
    // 12 and is stored as 11, so an OK without edits can still change such a record.
    std::visit(
        [&](auto& x) {
            x.lastOperation = std::clamp(x.lastOperation, op.min, op.max);
            x.highestHistoricOp = std::clamp(x.highestHistoricOp, op.min, op.max);
        },
        d);
    StoreTour(r, 0, d);
    EXPECT_EQ(r.tourLastOperation[0], 12);
    EXPECT_EQ(r.tourHighestHistoricOp[0], 11);
}

}  // namespace
