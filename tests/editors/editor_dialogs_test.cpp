// Every editor on records of random bytes: OK without changes writes back only
// what its inputs normalise (values limited to the input's range, texts cut to
// its length, flag bytes to 0 or 1, the skill to its scale); Esc and Cancel
// after an edit change nothing; with no pilot loaded nothing happens at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/medals_dialog.h"
#include "editors/profile_dialog.h"
#include "editors/quick_revive.h"
#include "editors/tour_dialog.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "platform/keys.h"
#include "support/editor_dialog_support.h"
#include "support/random_record.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace pilot;
using namespace editors;

using namespace platform;

namespace {

// What a number input of maxLen characters and range lo..hi hands back for a
// value it was given: the value limited to the range, its text cut to maxLen.
std::int32_t ThroughInput(std::int32_t value, int maxLen, std::int32_t lo, std::int32_t hi) {
    // The limit comes first, then the cut, which drops digits from the end: 1234567 with maxLen 6
    // becomes 123456. The limited value fits 32 bits, so the shortened text cannot overflow stoi.
    std::string text = std::to_string(std::clamp(value, lo, hi));
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    return std::stoi(text);
}
void Limit(LeI32& field, int maxLen, std::int32_t lo, std::int32_t hi) {
    field = ThroughInput(field.get(), maxLen, lo, hi);
}
// The field is unsigned, so only the upper end needs limiting, and no text is cut here.
void Limit(LeU16& field, std::int32_t hi) {
    field = static_cast<std::uint16_t>(std::min<std::int32_t>(field.get(), hi));
}
// A set flag is exactly 1; any other byte, such as 2 or 255, comes back as 0.
std::uint8_t Flag(std::uint8_t b) {
    return b == 1 ? 1 : 0;
}

// One editor with its expected effect. normalise computes that effect on a plain record without
// the dialog, so the two can be compared, while change only queues keys for a dialog that opens
// later.
struct EditorCase {
    std::string name;
    EditorFn editor;
    std::function<void(TPilotRecord&)> normalise;           // what OK without changes does
    std::function<void(platform::MemoryTerminal&)> change;  // an edit on the first control
};

// Replaces the text of the focused input (its cursor is at the end) with 7.
void TypeSeven(MemoryTerminal& t) {
    // Ten steps empty the longest number used here, 2147483647, which has ten digits.
    for (int i = 0; i < 10; ++i) t.key(kbBack);
    t.type("7");
}

// The six single editors are listed by hand; the eight tours differ only in their limits and are
// appended by the loop below.
std::vector<EditorCase> Cases() {
    std::vector<EditorCase> cases = {
        {"profile", EditProfile,
         [](TPilotRecord& r) {
             Limit(r.todPoints, 10, 0, INT_MAX);
             // The skill falls to the start of its step of 1872 and gets 15 added: 5000 / 1872 is
             // 2, so 5000 becomes 3759. The largest value, 65535, lies in step 35 and gives 65520
             // + 15, which still fits the word.
             r.skill = static_cast<std::uint16_t>(r.skill.get() / 1872 * 1872 + 15);
         },
         [](MemoryTerminal& t) { t.key(kbDown); }},
        {"medals", EditMedals,
         [](TPilotRecord& r) {
             for (auto& m : r.medals) m = Flag(m);
         },
         [](MemoryTerminal& t) { t.key(kbSpace); }},
        {"training", EditTraining,
         [](TPilotRecord& r) {
             for (auto& l : r.trainingLevels) l = std::min<std::uint8_t>(l, 99);
             for (auto& s : r.trainingScores) Limit(s, 10, 0, INT_MAX);
         },
         TypeSeven},
        {"historic", EditHistoric,
         [](TPilotRecord& r) {
             for (std::size_t c = 0; c < 4; ++c) {
                 for (std::size_t m = 0; m < 6; ++m) {
                     r.historicCompleted[c][m] = Flag(r.historicCompleted[c][m]);
                     // Six characters are fewer than the range allows, so a large score loses its
                     // last digits: 2147483647 comes back as 214748.
                     Limit(r.historicScores[c][m], 6, 0, INT_MAX);
                 }
             }
         },
         [](MemoryTerminal& t) { t.key(kbSpace); }},
        {"accuracy", EditAccuracy,
         [](TPilotRecord& r) {
             // This field has four bytes but a 16-bit range, so negative values become 0 and
             // values above 65535 become 65535.
             Limit(r.todSpaceVictories, 5, 0, 65535);
             Limit(r.todLasersFired, 10, 0, INT_MAX);
             Limit(r.todLaserCraftHits, 10, 0, INT_MAX);
             Limit(r.todLaserGroundHits, 10, 0, INT_MAX);
         },
         TypeSeven},
        {"victories", EditVictories,
         [](TPilotRecord& r) {
             for (auto& k : r.todKills) Limit(k, 32767);
             for (auto& c : r.todCaptures) Limit(c, 32767);
         },
         TypeSeven},
    };
    // Highest operation number of each tour, and below it the number of score rows. The two differ
    // for the tours at index 3 and 4, which have 20 operations but 24 rows.
    const int operations[8] = {12, 12, 14, 20, 20, 25, 25, 25};
    const std::size_t rows[8] = {12, 12, 14, 24, 24, 25, 25, 25};
    for (int t = 0; t < 8; ++t) {
        const int m = operations[t];
        const std::size_t n = rows[t];
        const auto at = std::size_t(t);
        // The lambdas capture by value because they run after the loop has ended and its variables
        // are gone.
        cases.push_back(
            {"tour " + std::to_string(t + 1),
             [t](TProgram& app, TPilotState& s) { EditTour(app, s, t); },
             [at, m, n](TPilotRecord& r) {
                 r.tourLastOperation[at] =
                     static_cast<std::uint8_t>(std::min<int>(r.tourLastOperation[at], m));
                 // The input shows the stored byte plus one, and the mask turns 255 into 0, which
                 // goes back as 255. A stored 30 in the first tour shows as 31, is limited to 12
                 // and comes back as 11.
                 const int shown = std::min<int>((r.tourHighestHistoricOp[at] + 1) & 0xFF, m);
                 r.tourHighestHistoricOp[at] = static_cast<std::uint8_t>((shown - 1) & 0xFF);
                 // Only the first n scores have an input; the slots after them must keep their
                 // random contents.
                 for (std::size_t i = 0; i < n; ++i) Limit(r.tourScores[at][i], 10, 0, INT_MAX);
             },
             TypeSeven});
    }
    return cases;
}

TEST(EditorDialogs, OkNormalisesOnlyTheDialogsFieldsAndCancelKeepsEverything) {
    std::uint32_t seed = 0;
    for (const EditorCase& e : Cases()) {
        for (int round = 0; round < 3; ++round) {
            // The seed runs on across the editors, so no two rounds share one, and the trace below
            // names it for repeating a failure.
            ++seed;
            const TPilotRecord before = RandomRecord(seed);
            TPilotRecord normalised = before;
            e.normalise(normalised);
            SCOPED_TRACE(e.name + ", seed " + std::to_string(seed));
            {
                TPilotState s = LoadedState(before);
                EditorSession es;
                // Keys are queued before run, which then feeds them to the dialog. Enter alone
                // presses OK with nothing edited.
                es.h.term.key(kbEnter);
                ASSERT_TRUE(es.run(e.editor, s)) << es.h.term.dump();
                EXPECT_EQ(Differences(s.pilot, normalised), "");
                // OK marks the pilot as unsaved even when the user edited nothing.
                EXPECT_FALSE(s.pilotSaved);
            }
            {  // the edit below does reach the record on OK
                TPilotState s = LoadedState(before);
                EditorSession es;
                e.change(es.h.term);
                es.h.term.key(kbEnter);
                ASSERT_TRUE(es.run(e.editor, s)) << es.h.term.dump();
                // The comparison is with the normalised record, because OK alone can already make
                // the record differ from before. Without this proof that the edit works, the
                // cancel checks below could pass on keys that do nothing.
                EXPECT_NE(Differences(s.pilot, normalised), "");
            }
            for (const bool byButton : {false, true}) {
                // Rounds 0 and 2 start as saved and round 1 as unsaved, so cancelling must keep
                // the flag and not just set it to one fixed value.
                const bool saved = round % 2 == 0;
                TPilotState s = LoadedState(before, saved);
                EditorSession es;
                e.change(es.h.term);
                if (byButton)
                    es.clickOn("Cancel");
                else
                    es.h.term.key(kbEsc);
                ASSERT_TRUE(es.run(e.editor, s)) << es.h.term.dump();
                // Compared with the untouched record: a cancelled dialog may not even normalise
                // what it showed.
                EXPECT_EQ(Differences(s.pilot, before), "") << (byButton ? "Cancel" : "Esc");
                EXPECT_EQ(s.pilotSaved, saved);
            }
        }
    }
}

TEST(EditorDialogs, NothingHappensWithoutALoadedPilot) {
    const test_support::ScratchDir dir;
    const std::filesystem::path file = dir / "NOT-LOADED.PLT";
    std::vector<EditorCase> cases = Cases();
    // Its two functions are empty, which is fine here because this test calls neither normalise
    // nor change.
    cases.push_back({"quick revive", QuickRevive, {}, {}});
    for (const EditorCase& e : cases) {
        for (const bool saved : {true, false}) {
            const TPilotRecord before = RandomRecord(77);
            // The state is built directly, not with LoadedState, so no pilot counts as loaded. The
            // record, name and flag are filled in all the same, to reveal an editor that uses them
            // regardless.
            TPilotState s;
            s.pilot = before;
            s.pilotFileName = file.string();
            s.pilotSaved = saved;
            EditorSession es;
            // Counted before the run so that a view left behind on the desktop shows up as a
            // difference.
            const std::size_t views = es.h.app->deskTop->subviews().size();
            // An empty script: any dialog would run out of input at once.
            EXPECT_TRUE(es.run(e.editor, s)) << e.name;
            EXPECT_EQ(es.h.app->deskTop->subviews().size(), views) << e.name;
            EXPECT_EQ(s.pilot, before) << e.name;
            EXPECT_EQ(s.pilotSaved, saved) << e.name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Out-of-range tour numbers are not tours.
TEST(EditorDialogs, TourOutsideTheTableDoesNothing) {
    // The valid numbers are 0 to 7, so -1 and 8 are the nearest ones outside on either side.
    for (const int t : {-1, 8, 100}) {
        TPilotState s = LoadedState(RandomRecord(5));
        const TPilotRecord before = s.pilot;
        EditorSession es;
        EXPECT_TRUE(es.run([t](TProgram& app, TPilotState& st) { EditTour(app, st, t); }, s));
        EXPECT_EQ(s.pilot, before);
        EXPECT_TRUE(s.pilotSaved);
    }
}

}  // namespace
