// What the editors show: every row number, mission or craft name stands on
// the row of its input, in its colour, and each input shows its value.
#include <gtest/gtest.h>

#include <string>

#include "editors/historic_dialog.h"
#include "editors/tour_dialog.h"
#include "editors/victories_dialog.h"
#include "platform/keys.h"
#include "support/editor_dialog_support.h"
#include "support/expected_craft_labels.h"
#include "support/expected_tour_missions.h"

using namespace framework;
using namespace pilot;
using namespace editors;

using namespace platform;

namespace {

// A dialog cell on the screen.
struct Screen {
    // A reference to the live terminal, so the text read is what is on the screen at that moment.
    const MemoryTerminal& term;
    TPoint origin;  // the dialog's top-left corner

    std::string text(int x, int y, std::size_t length) const {
        // Adds the dialog's corner, so the tests can use the same coordinates as the layout tables
        // wherever the dialog stands.
        return term.text(origin.x + x, origin.y + y, static_cast<int>(length));
    }
    std::uint8_t attr(int x, int y) const { return term.attr(origin.x + x, origin.y + y); }
};

// Shows the dialog of editor over state and runs check on its screen.
void OnScreen(const EditorFn& editor, TPilotState state,
              const std::function<void(const Screen&)>& check) {
    // The state comes in by value, so the session works on its own copy.
    EditorSession es;
    // The check is queued ahead of Esc and so runs while the dialog is open. In the other order
    // the dialog would be gone.
    es.h.term.then([&] {
        ASSERT_NE(es.dialog(), nullptr);
        // The dialog's own point (0, 0) in screen coordinates is its top-left corner.
        check(Screen{es.h.term, es.dialog()->makeGlobal({0, 0})});
    });
    es.h.term.key(kbEsc);
    ASSERT_TRUE(es.run(editor, state));
}

// Where a tour's rows stand: row r (from 0) of a column at y = top + r, its
// score input from inputX, its number cell at numberX and its name at nameX.
struct TourColumn {
    // firstRow and rows pick a stretch of the mission list, counted from 0. A negative nameX means
    // that the column has no names.
    int firstRow, rows, top, inputX, numberX, nameX;
};

void ExpectTourRows(int tour, std::initializer_list<TourColumn> columns) {
    const auto missions = ExpectedTourMissions(tour);
    TPilotRecord r{};
    // Each row gets its own four-digit score, so a score shown on the wrong row is noticed: row
    // index 14 holds 1014.
    for (std::size_t i = 0; i < missions.size(); ++i)
        r.tourScores[std::size_t(tour)][i] = static_cast<std::int32_t>(1000 + i);
    OnScreen([tour](TProgram& a, TPilotState& s) { EditTour(a, s, tour); }, LoadedState(r),
             [&](const Screen& s) {
                 int covered = 0;
                 for (const TourColumn& c : columns) {
                     for (int k = 0; k < c.rows; ++k) {
                         const auto row = static_cast<std::size_t>(c.firstRow + k);
                         // at() throws when a column runs past the end of the mission list,
                         // instead of reading beyond it.
                         const ExpectedMission& m = missions.at(row);
                         const int y = c.top + k;
                         SCOPED_TRACE("tour " + std::to_string(tour + 1) + " row " +
                                      std::to_string(row + 1));
                         EXPECT_EQ(s.text(c.numberX, y, 2), m.number);
                         EXPECT_EQ(s.attr(c.numberX, y), 0x0C);
                         // An input shows its text one column in from its left edge, hence the +
                         // 1.
                         EXPECT_EQ(s.text(c.inputX + 1, y, 4), std::to_string(1000 + row));
                         if (c.nameX >= 0) {
                             EXPECT_EQ(s.text(c.nameX, y, m.name.size()), m.name);
                             EXPECT_EQ(s.attr(c.nameX, y), 0x0A);
                             // nothing of the next name spills onto this row
                             const int end = c.nameX + static_cast<int>(m.name.size());
                             // The gap between name and input must be blank. With names at 6 and
                             // inputs at 37, a name of 10 characters needs blanks from 16 to 36.
                             EXPECT_EQ(s.text(end, y, std::size_t(c.inputX - end)),
                                       std::string(std::size_t(c.inputX - end), ' '));
                         }
                         ++covered;
                     }
                 }
                 // Counts the rows checked, so a mission missing from the column table fails too.
                 EXPECT_EQ(covered, static_cast<int>(missions.size()));
             });
}

TEST(EditorScreen, SingleColumnToursShowEachMissionOnItsScoreRow) {
    // Twelve rows from row 5, with inputs at 37, numbers at 3 and names at 6, as in the layout
    // test.
    ExpectTourRows(0, {{0, 12, 5, 37, 3, 6}});
    ExpectTourRows(1, {{0, 12, 5, 37, 3, 6}});
    ExpectTourRows(2, {{0, 14, 5, 37, 3, 6}});
}

TEST(EditorScreen, WideToursShowEachMissionOnItsScoreRow) {
    // The second column starts at mission index 15 but again on screen row 4, since top is given
    // per column.
    for (const int tour : {3, 4})
        ExpectTourRows(tour, {{0, 15, 4, 30, 1, 4}, {15, 9, 4, 70, 41, 44}});
}

TEST(EditorScreen, NumbersOnlyToursShowEachNumberOnItsScoreRow) {
    // The 25 rows are split 13 and 12, and -1 switches the name checks off.
    for (const int tour : {5, 6, 7})
        ExpectTourRows(tour, {{0, 13, 5, 6, 3, -1}, {13, 12, 5, 21, 18, -1}});
}

TEST(EditorScreen, HistoricMissionsStandBesideTheirNumbersAndScores) {
    const std::string names[4][6] = {
        {"Dev's Sidestep", "Wingmen", "Sats", "Beat the Odds", "Mon Calamari", "Farlander's 1st"},
        {"Commerce Raid", "Gunnery Practice", "CRV Karinne", "Kessel", "Mytus VII", "Capture"},
        {"Depot Raid", "Squad Training", "Intercept T/B", "Attack Run", "Protect Fighters",
         "Deep Space Recon"},
        {"Proj. Shantipole", "Assault Convoy", "Capture Priam", "Attack on Shrike",
         "D-Star Surface", "D-Star Trench"}};
    TPilotRecord r{};
    // The hundreds give the craft and the units the mission: c = 2 and m = 3 give 303, so each
    // score names its place.
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t m = 0; m < 6; ++m)
            r.historicScores[c][m] = static_cast<std::int32_t>(100 * (c + 1) + m);
    OnScreen(EditHistoric, LoadedState(r), [&](const Screen& s) {
        for (int c = 0; c < 4; ++c) {
            // Even crafts stand on the left, and the first two in the upper half: c = 2 has its
            // corner at column 2, row 11.
            const int left = c % 2 == 0 ? 2 : 40;
            const int top = c < 2 ? 3 : 11;
            for (int m = 0; m < 6; ++m) {
                SCOPED_TRACE("craft " + std::to_string(c) + " mission " + std::to_string(m + 1));
                const int y = top + m;
                // The numbers are one text of two columns, so this also checks that it wraps after
                // each full stop.
                EXPECT_EQ(s.text(left + 1, y, 2), std::to_string(m + 1) + ".");
                EXPECT_EQ(s.attr(left + 1, y), 0x0A);
                // the box of the mission, then its name, inside the cluster
                const std::string cluster = s.text(left + 4, y, 22);
                // Searched for within the cluster's row, so the exact indent does not matter. The
                // box is empty because the record's flags are zero.
                EXPECT_NE(cluster.find("[ ] " + names[c][m]), std::string::npos) << cluster;
                // The input starts at left + 27 and its digits one column further: 29 and 30 for
                // the left blocks.
                EXPECT_EQ(s.text(left + 28, y, 3), std::to_string(100 * (c + 1) + m));
            }
        }
    });
}

TEST(EditorScreen, VictoriesShowEachCraftOnTheRowOfItsCounts) {
    const auto& labels = kExpectedCraftLabels;
    TPilotRecord r{};
    for (std::size_t k = 0; k < 24; ++k) {
        // Kills run from 100 to 123 and captures from 200 to 223, so a swapped column or a shifted
        // row shows in the digits.
        r.todKills[k] = static_cast<std::uint16_t>(100 + k);
        r.todCaptures[k] = static_cast<std::uint16_t>(200 + k);
    }
    OnScreen(EditVictories, LoadedState(r), [&](const Screen& s) {
        EXPECT_EQ(s.text(3, 2, 20), "TOD Space Victories:");
        EXPECT_EQ(s.attr(3, 2), 0x0A);
        // The two headings are the same text at columns 3 and 39.
        for (const int x : {3, 39}) {
            EXPECT_EQ(s.text(x, 4, 34), "Craft             Kills   Captured");
            EXPECT_EQ(s.attr(x, 4), 0x0C);
        }
        for (int k = 0; k < 24; ++k) {
            SCOPED_TRACE(labels[k]);
            const bool right = k >= 12;
            const int y = 5 + k % 12;
            const std::string label = labels[k];
            // A label draws its text one column in, so the blank in front is compared as well.
            // This is why its box is one wider than the text.
            EXPECT_EQ(s.text(right ? 38 : 2, y, label.size() + 1), " " + label);
            // The digits start one column inside inputs at 21 and 57. The captures on the next
            // line do the same for 29 and 65.
            EXPECT_EQ(s.text(right ? 58 : 22, y, 3), std::to_string(100 + k));
            EXPECT_EQ(s.text(right ? 66 : 30, y, 3), std::to_string(200 + k));
        }
    });
}

}  // namespace
