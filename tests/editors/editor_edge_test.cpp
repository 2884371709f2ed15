// The editors' edge cases, each driven through its real dialog with keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/medals_dialog.h"
#include "editors/tour_dialog.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "framework/cluster.h"
#include "platform/keys.h"
#include "support/editor_dialog_support.h"
#include "support/random_record.h"
#include "widgets/number_input.h"

using namespace framework;
using namespace widgets;
using namespace pilot;
using namespace editors;

using namespace platform;

namespace {

void Repeat(MemoryTerminal& t, std::uint16_t key, int times) {
    for (int i = 0; i < times; ++i) t.key(key);
}
// The focused input's text replaced by text (the cursor stands at its end).
void Retype(MemoryTerminal& t, const std::string& text) {
    // Backspaces beyond the start of a shorter text have nothing to delete. With an empty text the
    // input is simply left empty, which the refusal cases below rely on.
    Repeat(t, kbBack, 10);
    t.type(text);
}
// The text of the focused number input, "" when the focus is elsewhere.
std::string FocusedText(const EditorSession& es) {
    // An empty result can also mean an empty input or no open dialog, so a test expecting "" has
    // to check the dialog separately.
    auto* input = es.dialog() ? dynamic_cast<TNumberInput*>(es.dialog()->current) : nullptr;
    return input ? input->text() : "";
}
// What the focused input shows on the screen, from its first text cell on.
std::string FocusedOnScreen(const EditorSession& es, int length) {
    // Unlike FocusedText this has no null checks: call it only while a dialog is open and one of
    // its views has the focus.
    const TView* v = es.dialog()->current;
    const TPoint at = v->makeGlobal({1, 0});
    return es.h.term.text(at.x, at.y, length);
}

TEST(MedalsEdges, SixthBoxIsTheByteAt0x00FAndNotItsTwin) {
    TPilotState s = LoadedState(TPilotRecord{});
    EditorSession es;
    // Five steps down from the first box reach the sixth.
    Repeat(es.h.term, kbDown, 5);
    es.h.term.key(kbSpace);
    es.h.term.key(kbEnter);
    ASSERT_TRUE(es.run(EditMedals, s));
    TPilotRecord want{};
    // The expected record is set by raw offset, so the test also pins where the field lies in the
    // file and not just its name.
    want.bytes()[0x00F] = 1;
    EXPECT_EQ(Differences(s.pilot, want), "");
}

TEST(MedalsEdges, UncheckingEveryBoxClearsAllSevenBytes) {
    TPilotRecord r = RandomRecord(3);
    // Every flag is made 1 first, because a random byte other than 1 shows as an unchecked box,
    // and the space below would check it instead.
    for (auto& m : r.medals) m = 1;
    TPilotState s = LoadedState(r);
    EditorSession es;
    // Space toggles the focused box and Down moves on to the next. The last Down follows the last
    // toggle, so it changes no flag.
    for (int i = 0; i < 7; ++i) es.h.term.keys({kbSpace, kbDown});
    es.h.term.key(kbEnter);
    ASSERT_TRUE(es.run(EditMedals, s));
    TPilotRecord want = r;
    for (auto& m : want.medals) m = 0;
    EXPECT_EQ(Differences(s.pilot, want), "");
}

TEST(TrainingEdges, StoredLevelAbove99ShowsAndStores99) {
    for (const int level : {100, 200, 255}) {
        TPilotRecord r{};
        r.trainingLevels[0] = static_cast<std::uint8_t>(level);
        TPilotState s = LoadedState(r);
        EditorSession es;
        // The callback takes its place in the key queue, so it runs while the dialog is open,
        // before the Enter queued after it. It looks at both the input's text and the drawn cells,
        // since one could be right without the other.
        es.h.term.then([&] {
            EXPECT_EQ(FocusedText(es), "99") << level;
            EXPECT_EQ(FocusedOnScreen(es, 2), "99") << level;
        });
        es.h.term.key(kbEnter);
        ASSERT_TRUE(es.run(EditTraining, s));
        EXPECT_EQ(s.pilot.trainingLevels[0], 99);
    }
}

TEST(HistoricEdges, BwingMissionThreeSetsTheByteAt0x252) {
    TPilotState s = LoadedState(TPilotRecord{});
    EditorSession es;
    es.h.term.key(altLetterCode('B'));  // the B-wing label hands the focus to its boxes
    // Two steps down from the first box reach mission three; Space checks it and Enter presses OK.
    es.h.term.keys({kbDown, kbDown, kbSpace, kbEnter});
    ASSERT_TRUE(es.run(EditHistoric, s));
    TPilotRecord want{};
    want.bytes()[0x252] = 1;
    EXPECT_EQ(Differences(s.pilot, want), "");
}

TEST(AccuracyEdges, SpaceVictoriesTakeAllFourBytes) {
    struct Case {
        std::int32_t stored;
        std::string shown;
        std::uint8_t bytes[4];
    };
    // 70000 is 0x00011170, so its third byte is 1 before the edit. Expecting 0 there shows that OK
    // rewrites all four bytes and not just the low word; -5 shows the same with its upper bytes of
    // 0xFF.
    const Case cases[] = {{70000, "65535", {0xFF, 0xFF, 0x00, 0x00}},
                          {1000, "1000", {0xE8, 0x03, 0x00, 0x00}},
                          {-5, "0", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        TPilotRecord r{};
        r.todSpaceVictories = c.stored;
        TPilotState s = LoadedState(r);
        EditorSession es;
        es.h.term.then(
            [&] { EXPECT_EQ(FocusedOnScreen(es, 5).substr(0, c.shown.size()), c.shown); });
        es.h.term.key(kbEnter);
        ASSERT_TRUE(es.run(EditAccuracy, s));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s.pilot.bytes()[std::size_t(0x630 + i)], c.bytes[i])
                << c.stored << " byte " << i;
    }
}

// A refused value keeps the dialog open on its input with the range message,
// which names the input's label, if it has one, on its first line.
TEST(RangeMessages, RefusedValuesNameTheLinkedLabelOrNoField) {
    struct Case {
        std::string name;
        EditorFn editor;
        int tabs;           // from the first input to the refused one
        std::string typed;  // its new text
        std::string field;  // the quoted label, "" for none
        std::string range;
    };
    // An empty text is refused like a number that is too large. Where field is empty too, the
    // input has no linked label and the message must name none.
    const std::vector<Case> cases = {
        {"kills", EditVictories, 0, "32768", "\"X-wing:\"", "0 to 32767"},
        {"captures", EditVictories, 1, "32768", "", "0 to 32767"},
        {"right column kills", EditVictories, 24, "40000", "\"Calamari:\"", "0 to 32767"},
        {"training level", EditTraining, 0, "", "\"X-wing\"", "0 to 99"},
        {"training score", EditTraining, 1, "", "", "0 to 2147483647"},
        {"historic score", EditHistoric, 1, "", "", "0 to 2147483647"},
        {"accuracy word", EditAccuracy, 6, "65536", "\"Projectiles fired:\"", "0 to 65535"},
        {"tour operation", [](TProgram& a, TPilotState& s) { EditTour(a, s, 3); }, 0, "21",
         "\"Last Completed Operation:\"", "0 to 20"},
        {"tour score", [](TProgram& a, TPilotState& s) { EditTour(a, s, 0); }, 3, "", "",
         "0 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPilotState s = LoadedState(TPilotRecord{});
        EditorSession es;
        Repeat(es.h.term, kbTab, c.tabs);
        Retype(es.h.term, c.typed);
        es.h.term.key(kbEnter);
        const TView* refused = nullptr;
        // Enter on the refused value has opened the message by now, so dialog() is the error box
        // here and the editor again in the next callback.
        es.h.term.then([&] {
            ASSERT_NE(es.dialog(), nullptr);
            EXPECT_EQ(es.dialog()->title, "Error");
            const std::string line = "Value not within range " + c.range;
            const auto [row, column] = es.h.term.find(line);
            ASSERT_GE(row, 0) << es.h.term.dump();
            // The row just above the range text, cut to the same width, is where a field name
            // would stand.
            const std::string above = es.h.term.text(column, row - 1, int(line.size()));
            if (c.field.empty()) {
                EXPECT_EQ(above, std::string(line.size(), ' '));
                // Searches the whole screen, so a quoted name in any other place would fail as
                // well.
                EXPECT_FALSE(es.h.term.contains("\""));
            } else {
                EXPECT_TRUE(es.h.term.contains(c.field)) << es.h.term.dump();
            }
        });
        es.h.term.key(kbEnter);  // closes the message
        es.h.term.then([&] {
            ASSERT_NE(es.dialog(), nullptr);
            EXPECT_NE(es.dialog()->title, "Error");
            // The refused text must be unchanged, so that the user can correct it instead of
            // typing it again.
            EXPECT_EQ(FocusedText(es), c.typed);  // still there, with the focus
            refused = es.dialog()->current;
        });
        es.h.term.key(kbEsc);
        ASSERT_TRUE(es.run(c.editor, s));
        // This is set only at the end of the second callback, so it proves that the callback ran
        // and passed its fatal check.
        EXPECT_NE(refused, nullptr);
        EXPECT_EQ(s.pilot, TPilotRecord{});
        EXPECT_TRUE(s.pilotSaved);
    }
}

TEST(VictoriesEdges, LargestCountIsAccepted) {
    TPilotState s = LoadedState(TPilotRecord{});
    EditorSession es;
    // The upper limit itself is valid; 32768, one more, is refused in the test above. The Tab goes
    // from the kills to the captures of the same row.
    Retype(es.h.term, "32767");
    es.h.term.key(kbTab);
    Retype(es.h.term, "32767");
    es.h.term.key(kbEnter);
    ASSERT_TRUE(es.run(EditVictories, s));
    EXPECT_EQ(s.pilot.todKills[0].get(), 32767);
    EXPECT_EQ(s.pilot.todCaptures[0].get(), 32767);
}

TEST(VictoriesEdges, SecondMineRowChangesOnlyItsTwoWords) {
    TPilotRecord r = RandomRecord(11);
    // Clearing the top bit brings every count to 32767 or less. Otherwise OK would limit the large
    // ones, and words outside the tested row would change too.
    for (auto& k : r.todKills) k = static_cast<std::uint16_t>(k.get() & 0x7FFF);
    for (auto& c : r.todCaptures) c = static_cast<std::uint16_t>(c.get() & 0x7FFF);
    TPilotState s = LoadedState(r);
    EditorSession es;
    // Two inputs per row: 24 on the left and 6 times 2 on the right make 36 steps to the seventh
    // right row.
    Repeat(es.h.term, kbTab, 36);  // the left column's 24 inputs, then six right rows
    Retype(es.h.term, "123");
    es.h.term.key(kbTab);
    Retype(es.h.term, "456");
    es.h.term.key(kbEnter);
    ASSERT_TRUE(es.run(EditVictories, s));
    TPilotRecord want = r;
    want.bytes()[0x65A] = 123;
    // 123 fits the low byte, but the high byte held a random value and must be cleared with it.
    want.bytes()[0x65B] = 0;
    // 456 is 0x01C8, stored low byte first as 0xC8 and 0x01.
    want.bytes()[0x68A] = 456 & 0xFF;
    want.bytes()[0x68B] = 456 >> 8;
    EXPECT_EQ(Differences(s.pilot, want), "");
}

// Turns the zero-based tour number into an editor that run can call. The number is captured by
// value because the result outlives this call.
EditorFn Tour(int t) {
    return [t](TProgram& app, TPilotState& s) { EditTour(app, s, t); };
}

// Tours IV and V put the status cluster after their 24 score inputs; the
// others put it right after the two operation inputs.
TEST(TourEdges, StatusClusterStandsInTheFocusOrderOfItsLayout) {
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE("tour " + std::to_string(t + 1));
        // Index 3 is tour IV and index 4 is tour V.
        const bool last = t == 3 || t == 4;
        TPilotState s = LoadedState(TPilotRecord{});
        EditorSession es;
        // Two steps pass the two operation inputs, so the focus is on the first score in one
        // layout and on the status cluster in the other.
        es.h.term.keys({kbTab, kbTab});
        es.h.term.then([&] {
            const TView* v = es.dialog()->current;
            EXPECT_EQ(dynamic_cast<const TNumberInput*>(v) != nullptr, last);
            EXPECT_EQ(dynamic_cast<const TRadioButtons*>(v) != nullptr, !last);
        });
        if (last) {
            Repeat(es.h.term, kbTab, 24);
            es.h.term.then(
                [&] { EXPECT_NE(dynamic_cast<TRadioButtons*>(es.dialog()->current), nullptr); });
        }
        // Down moves the choice from the first button to the second, whose code is 1. The rest of
        // the record must stay zero in both layouts.
        es.h.term.keys({kbDown, kbEnter});  // Inactive to Active
        ASSERT_TRUE(es.run(Tour(t), s));
        TPilotRecord want{};
        want.tourStatus[std::size_t(t)] = 1;
        EXPECT_EQ(Differences(s.pilot, want), "");
    }
}

TEST(TourEdges, TourFiveDeliveryRowsHaveSeparateSlots) {
    TPilotState s = LoadedState(TPilotRecord{});
    EditorSession es;
    Repeat(es.h.term, kbTab, 4);  // the two operations, slots 0 and 1
    Retype(es.h.term, "111");
    // Eleven inputs on from slot 2 is slot 13. If the two rows shared a slot, one of the two
    // numbers would be missing from the record.
    Repeat(es.h.term, kbTab, 11);
    Retype(es.h.term, "222");
    es.h.term.key(kbEnter);
    ASSERT_TRUE(es.run(Tour(4), s));
    TPilotRecord want{};
    want.tourScores[4][2] = 111;
    want.tourScores[4][13] = 222;
    EXPECT_EQ(Differences(s.pilot, want), "");
}

// The highest historic operation shows one-based and stores zero-based,
// 255 standing for none.
TEST(TourEdges, HighestHistoricOperationShownOneBased) {
    struct Case {
        int tour;
        std::uint8_t stored;
        std::string shown;
        std::string typed;
        std::uint8_t after;
    };
    // A stored 200 would show as 201, is limited to 12 and so stores 11 even without typing. A
    // typed 0 stores 255, and 20 and 25 are the upper limits of their tours, storing 19 and 24.
    const Case cases[] = {
        {0, 255, "0", "", 255}, {0, 0, "1", "", 0},    {0, 4, "5", "0", 255},
        {0, 200, "12", "", 11}, {3, 7, "8", "20", 19}, {5, 9, "10", "25", 24},
    };
    for (const Case& c : cases) {
        TPilotRecord r{};
        r.tourHighestHistoricOp[std::size_t(c.tour)] = c.stored;
        TPilotState s = LoadedState(r);
        EditorSession es;
        // One step goes from the last completed operation to the highest historic one.
        es.h.term.key(kbTab);
        es.h.term.then([&] { EXPECT_EQ(FocusedText(es), c.shown) << int(c.stored); });
        // Here an empty text means that the input is left alone, not that it is emptied.
        if (!c.typed.empty()) Retype(es.h.term, c.typed);
        es.h.term.key(kbEnter);
        ASSERT_TRUE(es.run(Tour(c.tour), s));
        EXPECT_EQ(s.pilot.tourHighestHistoricOp[std::size_t(c.tour)], c.after) << int(c.stored);
    }
}

}  // namespace
