/*
 * Drives the general profile editor through scripted keys and then inspects the pilot record and
 * its saved flag. A test prepares a TPilotState, queues keys and callbacks on the harness
 * terminal, and runs EditProfile modally, which plays the queue in order. Enter accepts and writes
 * the record back with pilotSaved cleared; Esc leaves both as they were. Because the script is
 * played inside runModal, whatever the dialog should receive has to be queued before that call.
 */
#include <gtest/gtest.h>

#include "editors/profile_dialog.h"
#include "editors/transfer_records.h"
#include "framework/desktop.h"
#include "platform/keys.h"
#include "support/harness.h"
#include "support/random_record.h"

using namespace framework;
using namespace pilot;
using namespace editors;

using namespace platform;

namespace {

// Starts with pilotSaved true, so that a test can tell an accepted dialog, which clears the flag,
// from a cancelled one, which leaves it.
TPilotState loaded(const TPilotRecord& record) {
    TPilotState s;
    s.pilot = record;
    s.pilotLoaded = true;
    s.pilotSaved = true;
    return s;
}

// Runs the profile editor on a state with the keys given, after a look at the
// dialog as it opens; returns when it ended.
void edit(TPilotState& state, std::initializer_list<std::uint16_t> keys,
          const std::function<void(Harness<>&)>& onOpen = {}) {
    Harness<> h;
    // Queued ahead of the keys, so the callback sees the dialog before any of them changes it. The
    // reference captures hold because runModal plays the script before this function returns.
    if (onOpen) h.term.then([&] { onOpen(h); });
    h.term.keys(keys);
    EXPECT_TRUE(h.runModal([&] { EditProfile(*h.app, state); })) << h.term.dump();
}

// Offsets of the bytes that differ.
std::vector<std::size_t> diff(const TPilotRecord& a, const TPilotRecord& b) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < kPilotRecordSize; ++i)
        if (a.bytes()[i] != b.bytes()[i]) out.push_back(i);
    return out;
}

}  // namespace

// The bar has positions 0 to 35, one per 1872 points of skill, and OK stores position * 1872 + 15.
// A skill of 5000 lies at position 2 and is stored as 3759; eight steps right make it 10 and
// 18735. Position 35 gives 65520 + 15 = 65535, the largest 16-bit value, so the top of the scale
// survives an OK unchanged.
TEST(Profile, SkillScaleOnTheBar) {
    struct Case {
        std::uint16_t skill;
        std::vector<std::uint16_t> moves;  // keys on the focused bar
        std::uint16_t stored;
    };
    const Case cases[] = {
        {0, {}, 15},
        {1871, {}, 15},
        {1872, {}, 1887},
        {5000, {}, 3759},
        {65535, {}, 65535},
        {0, {kbEnd}, 65535},
        {5000, {kbRight, kbRight, kbRight, kbRight, kbRight, kbRight, kbRight, kbRight}, 18735},
        {0, {kbRight, kbRight, kbLeft}, 1887},
    };
    for (const auto& c : cases) {
        TPilotRecord r{};
        r.skill = c.skill;
        TPilotState s = loaded(r);
        Harness<> h;
        h.term.keys({kbTab, kbTab});  // status, rank, then the bar
        for (auto k : c.moves) h.term.key(k);
        h.term.key(kbEnter);
        ASSERT_TRUE(h.runModal([&] { EditProfile(*h.app, s); }));
        EXPECT_EQ(s.pilot.skill.get(), c.stored) << c.skill;
        EXPECT_FALSE(s.pilotSaved);
    }
}

TEST(Profile, BarShowsThePosition) {
    TPilotRecord r{};
    r.skill = 65535;
    TPilotState s = loaded(r);
    TScrollBar* seen = nullptr;
    Harness<> h;
    h.term.then([&] {
        auto* d = dynamic_cast<TDialog*>(h.app->deskTop->current);
        // A failed ASSERT in here leaves just the callback. The Esc queued after it still closes
        // the dialog, so the run can end.
        ASSERT_NE(d, nullptr);
        d->forEach([&](TView* v) {
            if (auto* b = dynamic_cast<TScrollBar*>(v)) seen = b;
        });
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->value, 35);
        EXPECT_EQ(seen->maxVal, 35);
        EXPECT_EQ(seen->pgStep, 5);
        EXPECT_TRUE(h.term.contains("Rookie                            Top Ace"));
        EXPECT_TRUE(h.term.contains("General Pilot Profile"));
    });
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runModal([&] { EditProfile(*h.app, s); }));
}

// Random records go through an OK with no edits. The two bytes at 0x008 and 0x009 may differ,
// because the skill is rounded to its bar position; a change at another offset means that a
// control does not give back what it was given.
TEST(Profile, OkWithoutChangesTouchesOnlyTheSkillNormalisation) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TPilotRecord before = RandomRecord(seed);
        // The points input raises negative values to 0, which would count as a change, so the
        // random points are brought into 0 to 999999 first. Taking the remainder before abs
        // matters: the lowest 32-bit value has no positive counterpart.
        before.todPoints = std::abs(before.todPoints.get() % 1000000);
        TPilotState s = loaded(before);
        edit(s, {kbEnter});
        auto changed = diff(before, s.pilot);
        for (auto at : changed) EXPECT_TRUE(at == 0x008 || at == 0x009) << seed << " " << at;
        EXPECT_EQ(s.pilot.skill.get(), SkillFromPosition(SkillPosition(before.skill.get())));
        EXPECT_FALSE(s.pilotSaved);
    }
}

// Status 3 and rank 9 match no item of their clusters and must come back from OK as they were, not
// replaced by a valid code. The points behave differently: -40 is shown as 0 and stored as 0.
TEST(Profile, CodesOutsideTheClustersAndNegativePoints) {
    TPilotRecord r{};
    r.status = 3;
    r.rank = 9;
    r.todPoints = -40;
    TPilotState s = loaded(r);
    edit(s, {kbEnter}, [](Harness<>& h) {
        // No status item is marked; the points show the input's lower bound.
        EXPECT_TRUE(h.term.contains("( ) Active")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("( ) Captured"));
        EXPECT_TRUE(h.term.contains("( ) Killed"));
        EXPECT_TRUE(h.term.contains("Tour of Duty Points:  0 ")) << h.term.dump();
    });
    EXPECT_EQ(s.pilot.status, 3);
    EXPECT_EQ(s.pilot.rank, 9);
    EXPECT_EQ(s.pilot.todPoints.get(), 0);
}

TEST(Profile, NewPointsAndCancelAfterMovingTheBar) {
    TPilotRecord r{};
    r.skill = 5000;
    r.todPoints = 100;
    TPilotState s = loaded(r);
    {
        Harness<> h;
        // Two tabs reach the bar, two steps move it from position 2 to 4, and the third tab
        // reaches the points. The digits typed there replace the old 100 and are not added to it.
        h.term.keys({kbTab, kbTab, kbRight, kbRight, kbTab});
        h.term.type("123456");
        h.term.key(kbEnter);
        ASSERT_TRUE(h.runModal([&] { EditProfile(*h.app, s); }));
    }
    EXPECT_EQ(s.pilot.todPoints.get(), 123456);
    EXPECT_EQ(s.pilot.skill.get(), 4 * 1872 + 15);
    // Set by hand because the OK above cleared it; otherwise the check after Esc could not show
    // that cancelling leaves the flag alone.
    s.pilotSaved = true;
    TPilotRecord before = s.pilot;
    edit(s, {kbTab, kbTab, kbRight, kbRight, kbEsc});
    EXPECT_EQ(s.pilot, before);
    EXPECT_TRUE(s.pilotSaved);
    // Nothing loaded: no dialog at all.
    s.pilotLoaded = false;
    Harness<> h;
    EXPECT_TRUE(h.runModal([&] { EditProfile(*h.app, s); }));
    EXPECT_EQ(h.term.flushCount(), 0);
}

// Ten digits fit into the input but exceed the 32-bit limit, so the first Enter brings up a
// message in place of closing the dialog. The second Enter answers that message, and Esc then
// cancels the profile dialog, which must still be there with the record untouched.
TEST(Profile, RefusedPointsNameTheLabelAndKeepTheDialogOpen) {
    TPilotRecord r{};
    TPilotState s = loaded(r);
    Harness<> h;
    h.term.keys({kbTab, kbTab, kbTab});
    h.term.type("9999999999");
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("\"Tour of Duty Points:\"")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("Value not within range 0 to 2147483647"));
    });
    h.term.key(kbEnter);  // closes the message
    h.term.then([&] { EXPECT_TRUE(h.term.contains("General Pilot Profile")); });
    h.term.key(kbEsc);
    ASSERT_TRUE(h.runModal([&] { EditProfile(*h.app, s); }));
    EXPECT_EQ(s.pilot.todPoints.get(), 0);
    EXPECT_TRUE(s.pilotSaved);
}
