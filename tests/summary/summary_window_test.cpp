/*
 * Tests the window that shows a summary report: its size, scrolling, colours, lookup and closing,
 * with a simulated terminal in place of a real one. The fixture starts an application with a
 * loaded sample pilot and builds the report the window should show. Most tests open the window
 * through ShowSummary, queue keys and checks on the terminal, and then run the program until that
 * script ends, so a queued check sees the effect of the keys before it. Others build a window by
 * hand and insert it, to choose its size or its lines.
 */
#include "summary/summary_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "platform/keys.h"
#include "summary/summary_commands.h"
#include "summary/summary_report.h"
#include "support/harness.h"
#include "support/sample_pilot.h"

using namespace framework;
using namespace commands;
using namespace pilot;
using namespace summary;

using namespace platform;

namespace {

// Counts the out-of-memory reports, which a refused window must not give.
struct CountingApp : TProgram {
    using TProgram::TProgram;
    int outOfMemoryCount = 0;
    // Replaces the program's own handling, so a report here is only counted.
    void outOfMemory() override { ++outOfMemoryCount; }
};

// Tells when it is destroyed.
struct TracedSummaryWindow : TSummaryWindow {
    TracedSummaryWindow(const TRect& bounds, bool& destroyed)
        : TSummaryWindow(bounds), destroyed_(destroyed) {
        // Gives the window the same help context as one opened by ShowSummary.
        helpCtx = hcSummary;
    }
    ~TracedSummaryWindow() override { destroyed_ = true; }
    // Refers to a variable of the test, which has to outlive the window because the destructor
    // writes to it.
    bool& destroyed_;
};

TPilotState LoadedSample() {
    TPilotState state;
    state.pilot = MakeSamplePilot();
    state.pilotFileName = "/pilots/rookie.plt";
    // Without this flag ShowSummary opens no window.
    state.pilotLoaded = true;
    return state;
}

// What a viewer row of the given width shows of line: from column `from` on,
// filled with spaces.
std::string Shown(const std::string& line, int from, int width) {
    // The test on the length avoids substr throwing when the view is scrolled past the end of a
    // short line. For "abcdef" from column 2 with width 3 the result is "cde"; from column 9 it is
    // three spaces.
    std::string s = std::size_t(from) < line.size() ? line.substr(std::size_t(from)) : "";
    s.resize(std::size_t(width), ' ');
    return s;
}

class SummaryWindow : public ::testing::Test {
  protected:
    Harness<CountingApp> h;
    TPilotState state = LoadedSample();
    // Must stay below state, since members are initialized in order of declaration and this one
    // reads it.
    std::vector<std::string> report = BuildSummaryReport(state.pilot, state.pilotFileName);

    SummaryWindow() { h.app->initScreen(); }

    // Returns the frontmost summary window, which is the new one after a successful open, or null
    // when there is none.
    TSummaryWindow* show() {
        ShowSummary(*h.app, state);
        return FindSummaryWindow(h.app->deskTop);
    }
    // Row y of the viewer of a window at the desktop's top-left corner.
    std::string viewerRow(int y, int width) const { return h.term.text(1, 2 + y, width); }
    // Compares the screen with the lines the viewer's scroll position selects: row y shows line
    // delta.y + y, starting at column delta.x. Rows past the last line must be blank. It reads the
    // screen through viewerRow, so the window has to stand at the desktop's top-left corner, where
    // the first viewer row is screen row 2.
    void expectShows(const TSummaryViewer& v, const std::vector<std::string>& lines) const {
        for (int y = 0; y < v.size.y; ++y) {
            const std::size_t n = std::size_t(v.delta.y + y);
            SCOPED_TRACE("row " + std::to_string(y) + ", line " + std::to_string(n + 1));
            EXPECT_EQ(viewerRow(y, v.size.x),
                      Shown(n < lines.size() ? lines[n] : "", v.delta.x, v.size.x));
        }
    }
};

// The numbers follow from an 80 by 23 window with a one-cell frame. The viewer is 78 by 21, so 187
// lines leave 187 - 21 = 166 steps to scroll down, and 78 columns leave none across. A page is one
// row less than the view, 20, so a line stays in sight.
TEST_F(SummaryWindow, AFullReportFillsTheDesktopAndScrollsOnlyVertically) {
    TSummaryWindow* w = show();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(w->helpCtx, hcSummary);
    EXPECT_TRUE(w->options & ofTileable);
    EXPECT_EQ(w->title, "");
    EXPECT_TRUE(w->getState(sfSelected));
    TSummaryViewer* v = w->Viewer;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getBounds(), TRect(1, 1, 79, 22));
    EXPECT_EQ(v->limit, (TPoint{78, 187}));
    EXPECT_EQ(v->vScrollBar->getBounds(), TRect(79, 1, 80, 22));
    EXPECT_EQ(v->hScrollBar->getBounds(), TRect(2, 22, 78, 23));
    EXPECT_EQ(v->vScrollBar->minVal, 0);
    EXPECT_EQ(v->vScrollBar->maxVal, 166);
    EXPECT_EQ(v->vScrollBar->pgStep, 20);
    EXPECT_EQ(v->vScrollBar->arStep, 1);
    EXPECT_EQ(v->hScrollBar->minVal, 0);
    EXPECT_EQ(v->hScrollBar->maxVal, 0);
    EXPECT_EQ(v->LineTexts(), report);
    EXPECT_EQ(TSummaryWindow().getBounds(), h.app->deskTop->getExtent())
        << "made without bounds, it fills the desktop too";

    h.term.then([&] { expectShows(*v, report); });
    // Two single steps and a page: 1 + 1 + 20 = 22.
    h.term.keys({kbDown, kbDown, kbPgDn});
    h.term.then([&] {
        EXPECT_EQ(v->delta, (TPoint{0, 22}));
        expectShows(*v, report);
    });
    h.term.keys({kbCtrlPgDn, kbRight, kbEnd});
    h.term.then([&] {
        EXPECT_EQ(v->delta, (TPoint{0, 166})) << "no horizontal room to scroll";
        // Row 20 at position 166 is index 186, the last of the 187 lines.
        EXPECT_EQ(viewerRow(20, 78), report[186]) << "the closing rule on the bottom row";
        expectShows(*v, report);
    });
    h.term.keys({kbPgUp, kbCtrlPgUp});
    h.term.then([&] { EXPECT_EQ(v->delta, (TPoint{0, 0})); });
    h.runUntilScriptEnds();
}

// At 40 columns the viewer is 38 wide, so the horizontal bar runs to 78 - 38 = 40 and a page is
// 37.
TEST_F(SummaryWindow, ANarrowWindowScrollsAcrossTheCutPart) {
    TSummaryWindow* w = show();
    ASSERT_NE(w, nullptr);
    TSummaryViewer* v = w->Viewer;
    w->changeBounds(TRect(0, 0, 40, 23));
    EXPECT_EQ(v->size, (TPoint{38, 21})) << "the viewer follows the window";
    EXPECT_EQ(v->hScrollBar->maxVal, 40);
    EXPECT_EQ(v->hScrollBar->pgStep, 37);
    EXPECT_EQ(v->vScrollBar->maxVal, 166);

    h.term.keys({kbRight, kbRight});
    h.term.then([&] {
        EXPECT_EQ(v->delta, (TPoint{2, 0}));
        expectShows(*v, report);
    });
    h.term.keys({kbEnd});
    h.term.then([&] {
        EXPECT_EQ(v->delta, (TPoint{40, 0}));
        // Columns 40 to 77 of the rule, so the view ends exactly with the text.
        EXPECT_EQ(viewerRow(0, 38), std::string(38, '-'));
        expectShows(*v, report);
    });
    h.term.keys({kbCtrlLeft, kbHome});
    h.term.then([&] { EXPECT_EQ(v->delta.x, 0); });
    h.runUntilScriptEnds();
}

// A view of 28 by 8 is larger than the text, whose limit is the longest line's 19 characters by 4
// lines, so neither bar has room to move.
TEST_F(SummaryWindow, BlankLinesAndRowsBelowTheTextShowNothing) {
    auto made = std::make_unique<TSummaryWindow>(TRect(0, 0, 30, 10));
    made->helpCtx = hcSummary;
    const std::vector<std::string> lines = {"first line", "", "  spaced  ", "longest line of all"};
    for (const auto& line : lines) made->AddLine(line);
    TSummaryWindow* w = static_cast<TSummaryWindow*>(h.app->insertWindow(std::move(made)));
    ASSERT_NE(w, nullptr);
    TSummaryViewer* v = w->Viewer;
    // Code that walks Lines has to expect null entries.
    EXPECT_EQ(v->Lines->at(1), nullptr) << "a blank line has no storage";
    EXPECT_EQ(v->limit, (TPoint{19, 4}));
    EXPECT_EQ(v->vScrollBar->maxVal, 0) << "shorter than the view";
    EXPECT_EQ(v->hScrollBar->maxVal, 0) << "narrower than the view";
    // Brings the screen up to date without running a script.
    h.flush();
    expectShows(*v, lines);
    EXPECT_EQ(viewerRow(7, 28), std::string(28, ' '));
    // Text and blank cells alike take the scroller's normal colour.
    ASSERT_NE(v->getColor(1), v->getColor(2));
    for (int y = 0; y < v->size.y; ++y)
        for (int x = 0; x < v->size.x; ++x)
            ASSERT_EQ(h.term.attr(1 + x, 2 + y), v->getColor(1)) << x << "," << y;
}

// AddLine raises the viewer's limit at once, but the bar keeps its old range until the window is
// exposed again. Then 188 lines give 188 - 21 = 167.
TEST_F(SummaryWindow, LinesAddedAfterTheWindowIsShownReachTheBarsWhenExposedAgain) {
    TSummaryWindow* w = show();
    ASSERT_NE(w, nullptr);
    w->AddLine("one more");
    EXPECT_EQ(w->Viewer->limit.y, 188);
    EXPECT_EQ(w->Viewer->vScrollBar->maxVal, 166) << "adding does not touch the bars";
    w->setState(sfExposed, false);
    w->setState(sfExposed, true);
    EXPECT_EQ(w->Viewer->vScrollBar->maxVal, 167);
}

TEST_F(SummaryWindow, EscAndEnterChangeNothing) {
    TSummaryWindow* w = show();
    ASSERT_NE(w, nullptr);
    // Paging down first gives a position other than 0, so a key that reset the view would be
    // noticed.
    h.term.keys({kbPgDn, kbEsc, kbEnter, kbEsc});
    h.term.then([&] {
        ASSERT_EQ(FindSummaryWindow(h.app->deskTop), w);
        EXPECT_EQ(h.app->deskTop->subviews().back().get(), w);
        EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23));
        EXPECT_EQ(w->Viewer->delta, (TPoint{0, 20}));
        EXPECT_EQ(w->Viewer->LineTexts(), report);
        expectShows(*w->Viewer, report);
    });
    h.runUntilScriptEnds();  // the keys do not end the program
}

// A window keeps the lines it was opened with, so changing the pilot afterwards affects only the
// next window. Lookup follows the front-to-back order, which select changes, and passes over
// windows of another kind.
TEST_F(SummaryWindow, WindowsAreSnapshotsAndTheFrontOneIsFound) {
    EXPECT_EQ(FindSummaryWindow(h.app->deskTop), nullptr);
    EXPECT_EQ(FindSummaryWindow(nullptr), nullptr);
    state.pilotLoaded = false;
    EXPECT_EQ(show(), nullptr) << "no pilot, no summary";
    state.pilotLoaded = true;

    TSummaryWindow* first = show();
    state.pilot.todPoints = 123456;
    state.pilotFileName = "/pilots/ace.plt";
    TSummaryWindow* second = show();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Viewer->LineTexts(), report) << "the first keeps its text";
    const auto secondReport = BuildSummaryReport(state.pilot, state.pilotFileName);
    EXPECT_EQ(second->Viewer->LineTexts(), secondReport);
    EXPECT_EQ(secondReport[1], "Lieutenant ACE");

    first->select();
    EXPECT_EQ(FindSummaryWindow(h.app->deskTop), first);
    // Another kind of window in front does not count.
    auto other = std::make_unique<TWindow>(TRect(5, 5, 30, 12), "Other", wnNoNumber);
    other->helpCtx = hcSummary + 1;
    h.app->insertWindow(std::move(other));
    EXPECT_EQ(FindSummaryWindow(h.app->deskTop), first);
    second->select();
    EXPECT_EQ(FindSummaryWindow(h.app->deskTop), second);
}

TEST_F(SummaryWindow, ClosingOneDestroysItAndLeavesTheOther) {
    TSummaryWindow* kept = show();
    ASSERT_NE(kept, nullptr);
    // Declared before the window, which holds a reference to it.
    bool destroyed = false;
    auto traced = std::make_unique<TracedSummaryWindow>(TRect(0, 0, 80, 23), destroyed);
    for (const auto& line : report) traced->AddLine(line);
    ASSERT_NE(h.app->insertWindow(std::move(traced)), nullptr);
    h.term.keys({kbPgDn});
    h.term.then([&] { h.app->putEvent(TEvent::command(cmClose)); });
    // An empty key gives the program a step to handle the posted close command before the checks
    // run.
    h.term.key(kbNoKey);
    h.term.then([&] {
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(FindSummaryWindow(h.app->deskTop), kept);
        EXPECT_EQ(kept->Viewer->LineTexts(), report);
        EXPECT_EQ(kept->Viewer->delta, (TPoint{0, 0})) << "the page key went to the closed one";
    });
    h.term.keys({kbPgDn});
    // The remaining window now receives the keys, which shows that it became the active one.
    h.term.then([&] { EXPECT_EQ(kept->Viewer->delta, (TPoint{0, 20})); });
    h.runUntilScriptEnds();
}

TEST_F(SummaryWindow, AWindowWithoutItsLineListIsDiscardedSilently) {
    auto made = std::make_unique<TSummaryWindow>(TRect(0, 0, 80, 23));
    made->helpCtx = hcSummary;
    // Puts the viewer in the state of one that has no line list. In that state AddLine drops its
    // text, and printing ends as Done with nothing to print.
    made->Viewer->Lines.reset();
    made->Viewer->LinesReady = false;
    made->AddLine("ignored");
    EXPECT_EQ(made->Viewer->limit, (TPoint{0, 0}));
    EXPECT_EQ(made->PrintLines().end, PrintEnd::Done);
    // These calls come last because the pointer is empty once the window is handed over. The null
    // result means the window was refused, and the counter shows that this was not reported as
    // lack of memory.
    EXPECT_EQ(h.app->insertWindow(std::move(made)), nullptr);
    EXPECT_EQ(FindSummaryWindow(h.app->deskTop), nullptr);
    EXPECT_EQ(h.app->outOfMemoryCount, 0);
}

}  // namespace
