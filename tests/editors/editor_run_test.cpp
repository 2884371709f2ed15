// The run sequence shared by the editors, on a one-word dialog of its own.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "editors/editor_run.h"
#include "framework/button.h"
#include "platform/keys.h"
#include "support/editor_dialog_support.h"

using namespace framework;
using namespace pilot;
using namespace editors;
using namespace platform;

namespace {

#pragma pack(push, 1)
// Packed to four bytes. The dialog carries just the first two, so the second word shows whether
// anything outside the dialog's part is written.
struct TWordData {
    std::uint16_t word;
    std::uint16_t notInDialog;
};
#pragma pack(pop)

struct App : TProgram {
    using TProgram::TProgram;
    // Counts the reports, so a test can tell one report from none or from two.
    int reports = 0;
    void outOfMemory() override { ++reports; }
};

// Carries one word; '+' adds one, 'x' runs out of memory, a greedy one runs out
// while it is validated.
struct TWordView : TView {
    explicit TWordView(bool isGreedy) : TView(TRect(1, 1, 5, 2)), greedy(isGreedy) {
        // A view has to be selectable to get the focus, and with it the typed keys.
        options |= ofSelectable;
    }
    bool greedy;
    std::uint16_t word = 0;
    std::size_t dataSize() const override { return sizeof word; }
    void setData(std::span<const std::uint8_t> rec) override {
        // Low byte first, so 0x34, 0x12 gives 0x1234. getData writes the same order back.
        word = static_cast<std::uint16_t>(rec[0] | rec[1] << 8);
    }
    void getData(std::span<std::uint8_t> rec) override {
        rec[0] = static_cast<std::uint8_t>(word);
        rec[1] = static_cast<std::uint8_t>(word >> 8);
    }
    // A greedy view throws for whatever command it is asked about, so the failure needs no key.
    bool valid(std::uint16_t command) override {
        if (greedy) throw std::bad_alloc();
        return TView::valid(command);
    }
    void handleEvent(TEvent& event) override {
        if (event.what != evKeyDown) return;
        // Throws in the middle of event handling, which puts the failure inside the running modal
        // loop.
        if (event.keyDown.charCode() == 'x') throw std::bad_alloc();
        if (event.keyDown.charCode() != '+') return;
        ++word;
        // Clearing the event marks the key as handled, so no other view acts on it.
        clearEvent(event);
    }
};

std::unique_ptr<TView> MakeWordDialog(bool greedy) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Word");
    d->insert(std::make_unique<TWordView>(greedy));
    d->insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
    // Moves the focus to a view before the dialog runs, as key presses go to the focused view.
    d->selectNext(false);
    return d;
}

// "" when the record is still blank and unedited.
std::string ChangesFromBlank(const TPilotState& s) {
    // Joins two checks into one string, so a failure shows either the differing bytes or the
    // changed flag.
    return Differences(s.pilot, TPilotRecord{}) + (s.pilotSaved ? "" : "marked unsaved");
}

// The word lives in the record's first two bytes; the control outside the
// transfer record in its third.
TEditorSteps<TWordData> WordSteps(std::string& trace, bool greedy = false) {
    // The steps are listed in the order of the struct's members, not in the order they run:
    // prepare runs before store. They hold trace by reference, so it must outlive them.
    return {
        [&trace](const TPilotRecord& p) {
            trace += "fill ";
            // 0xAAAA marks the word outside the dialog. The store step expects it back unchanged.
            return TWordData{static_cast<std::uint16_t>(p.bytes()[0] | p.bytes()[1] << 8), 0xAAAA};
        },
        [&trace, greedy] {
            trace += "build ";
            return MakeWordDialog(greedy);
        },
        [&trace](TPilotRecord& p, const TWordData& d) {
            trace += "store ";
            EXPECT_EQ(d.notInDialog, 0xAAAA);
            p.bytes()[0] = static_cast<std::uint8_t>(d.word);
            p.bytes()[1] = static_cast<std::uint8_t>(d.word >> 8);
        },
        [](TWordData& d) { return TransferBytes(d).first(sizeof d.word); },
        [&trace](const TPilotRecord&) { trace += "prepare "; },
        [&trace](TPilotRecord& p) {
            trace += "controls";
            // 7 is a value the dialog cannot have produced here, so finding it in the third byte
            // shows that this step reached the record.
            p.bytes()[2] = 7;
        }};
}

TEST(EditorRun, OkWritesTheDialogsPartAndTheControlsOutsideIt) {
    TPilotRecord before{};
    // Starting from 41, the one '+' has to give 42, which shows that the record was loaded into
    // the view and the edit came back.
    before.bytes()[0] = 41;
    TPilotState s = LoadedState(before);
    Harness<App> h;
    h.app->initScreen();
    // The keys are queued before the dialog exists. Enter presses OK because it is the default
    // button.
    h.term.type("+");
    h.term.key(kbEnter);
    std::string trace;
    bool written = false;
    ASSERT_TRUE(h.runModal([&] { written = RunEditor(*h.app, s, WordSteps(trace)); }));
    EXPECT_TRUE(written);
    EXPECT_EQ(trace, "fill build prepare store controls");
    EXPECT_EQ(s.pilot.bytes()[0], 42);
    EXPECT_EQ(s.pilot.bytes()[2], 7);
    EXPECT_FALSE(s.pilotSaved);
    EXPECT_EQ(h.app->reports, 0);
}

TEST(EditorRun, CancelOrAMismatchedDialogWritesNothing) {
    TPilotState s = LoadedState(TPilotRecord{});
    Harness<App> h;
    h.app->initScreen();
    // The word is edited before Esc, so there is a change for Cancel to drop.
    h.term.type("+");
    h.term.key(kbEsc);
    std::string trace;
    ASSERT_TRUE(h.runModal([&] { EXPECT_FALSE(RunEditor(*h.app, s, WordSteps(trace))); }));
    // The trailing blank is part of the trace: "prepare " is the last entry, so neither store nor
    // controls ran.
    EXPECT_EQ(trace, "fill build prepare ");

    // The whole four-byte record against a two-byte dialog: not run at all.
    TEditorSteps<TWordData> whole = WordSteps(trace);
    // Without this step the whole record is compared with the dialog's data size, 4 against 2.
    whole.bytes = {};
    trace.clear();
    // Called without the modal helper and with no keys queued, since the run is refused before
    // prepare.
    EXPECT_FALSE(RunEditor(*h.app, s, whole));
    EXPECT_EQ(trace, "fill build ");
    // Checks the record after both runs, so neither the cancelled nor the refused one may have
    // changed it.
    EXPECT_EQ(ChangesFromBlank(s), "");
}

TEST(EditorRun, LowMemoryIsReportedOnceAndLeavesRecordAndFlags) {
    // One case for each stage at which memory can run out. In the last, '+' edits the word first,
    // so an edit is pending when 'x' throws.
    const struct {
        const char* where;
        bool greedy;
        bool throwingBuild;
        const char* typed;
    } cases[] = {
        {"building", false, true, ""},
        {"validating", true, false, ""},
        {"running", false, false, "+x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TPilotState s = LoadedState(TPilotRecord{});
        Harness<App> h;
        h.app->initScreen();
        h.term.type(c.typed);
        std::string trace;
        TEditorSteps<TWordData> steps = WordSteps(trace, c.greedy);
        if (c.throwingBuild)
            steps.build = []() -> std::unique_ptr<TView> { throw std::bad_alloc(); };
        // Starts as true, so a false afterwards must have come from RunEditor.
        bool written = true;
        ASSERT_TRUE(h.runModal([&] { written = RunEditor(*h.app, s, steps); }));
        EXPECT_FALSE(written);
        EXPECT_EQ(h.app->reports, 1);
        // Searches for store alone, because how far the trace gets differs from case to case.
        EXPECT_EQ(trace.find("store"), std::string::npos) << trace;
        EXPECT_EQ(ChangesFromBlank(s), "");
        // The modal loop was left cleanly.
        EXPECT_EQ(h.app->topModal(), nullptr);
    }
}

}  // namespace
