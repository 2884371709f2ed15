/*
 * Feeds scripted keys, mouse events and clock time to scroll bars, a scroller and a list viewer
 * and checks the positions they reach. Input is queued on the harness terminal, and callbacks
 * queued with `then` between the inputs sample the state at that point of the script. Nothing
 * queued runs until exec or execUntilScriptEnds is called, so the collected samples are compared
 * only after that call. Views are made first, handed to the harness inside their dialog or window,
 * and then reached through plain pointers.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/list_viewer.h"
#include "framework/scroller.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/dialog_support.h"

using namespace framework;

using namespace platform;

namespace {

// Counts what reaches its group as broadcasts.
struct Ear : TView {
    // The rectangle is empty, so the view takes no room in the dialog; it has to add broadcasts to
    // its event mask to be offered them.
    explicit Ear(std::uint16_t command) : TView(TRect(0, 0, 0, 0)), command_(command) {
        eventMask |= evBroadcast;
    }
    int heard = 0;
    void handleEvent(TEvent& e) override {
        // The event is counted but not cleared, so views after this one still get it.
        if (e.what == evBroadcast && e.message.command == command_) ++heard;
    }

  private:
    std::uint16_t command_;
};

// The dialog owns the bar and the ear. Tests read both pointers after the run, so they rely on the
// harness still holding the dialog then.
struct BarDialog {
    DialogHarness h;
    TScrollBar* bar = nullptr;
    Ear* ear = nullptr;
    // A horizontal bar of 41 cells for 0..35, page 5, arrow 1, as the skill bar.
    BarDialog() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 63, 8), "Bar");
        d->options |= ofCentered;
        bar = d->insert(std::make_unique<TScrollBar>(TRect(19, 3, 60, 4)));
        bar->options |= ofSelectable | ofFirstClick;
        bar->setParams(0, 0, 35, 5, 1);
        // The ear goes in after the bar has its parameters, so nothing sent during that set-up can
        // be counted.
        ear = d->insert(std::make_unique<Ear>(cmScrollBarChanged));
        d->insert(std::make_unique<TButton>(TRect(3, 5, 15, 7), "~O~k", cmOK, bfDefault));
        // Leaves the focus on the bar, which the key test needs because it sends its keys without
        // selecting anything first.
        d->selectNext(false);
        h.show(std::move(d));
    }
};

}  // namespace

TEST(ScrollBar, ParamsAreKeptInRangeAndChangesAreBroadcast) {
    BarDialog t;
    TScrollBar& bar = *t.bar;
    // 50 is cut to the maximum of 35; the value moves from 0 to 35, which makes exactly one
    // broadcast.
    bar.setParams(50, 0, 35, 5, 1);
    EXPECT_EQ(bar.value, 35);
    EXPECT_EQ(t.ear->heard, 1);
    bar.setValue(35);
    EXPECT_EQ(t.ear->heard, 1) << "no change, no broadcast";
    // The value follows the range: 35 no longer fits 10..10 and becomes 10.
    bar.setRange(10, 5);
    EXPECT_EQ(bar.maxVal, 10) << "a maximum below the minimum becomes the minimum";
    EXPECT_EQ(bar.value, 10);
    bar.setParams(0, 0, 10, 5, 1);
    // With arrows in cells 0 and 40, the thumb runs over cells 1 to 39, which is 38 steps. Rounded
    // to the nearest cell, 5 of 0..10 lies at 1 + (5 * 38 + 5) / 10 = 20.
    EXPECT_EQ(bar.thumbPos(), 1);
    bar.setValue(10);
    EXPECT_EQ(bar.thumbPos(), 39);
    bar.setValue(5);
    EXPECT_EQ(bar.thumbPos(), 20);
    bar.setStep(7, 2);
    EXPECT_EQ(bar.pgStep, 7);
    EXPECT_EQ(bar.arStep, 2);
}

TEST(ScrollBar, FocusedBarTakesItsKeys) {
    BarDialog t;
    std::vector<int> seen;
    // From 0: two steps right and one left give 1, End 35, Left 34, Home 0. PgDn and Ctrl+Right
    // each add the page of 5, giving 5 and 10.
    for (std::uint16_t k : {kbRight, kbRight, kbLeft, kbEnd, kbLeft, kbHome, kbPgDn, kbCtrlRight}) {
        t.h.term.key(k);
        t.h.term.then([&] { seen.push_back(t.bar->value); });
    }
    // The bar leaves Enter alone, so it reaches the default button and ends the dialog with a true
    // result.
    t.h.term.key(kbEnter);
    EXPECT_TRUE(t.h.exec());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 35, 34, 0, 5, 10}));
}

TEST(ScrollBar, MouseOnArrowsPagesAndThumb) {
    BarDialog t;
    TScrollBar* bar = t.bar;
    TPoint at = t.h.at(bar);
    std::vector<int> seen;
    auto note = [&] { t.h.term.then([&] { seen.push_back(bar->value); }); };
    t.h.term.click(at.x + 40, at.y);  // right arrow
    note();
    // At value 1 the thumb is in cell 1 + (38 + 17) / 35 = 2, so cell 30 is in the page area and
    // adds 5, giving 6.
    t.h.term.click(at.x + 30, at.y);  // page area right of the thumb
    note();
    t.h.term.click(at.x, at.y);  // left arrow
    note();
    // Held down on the arrow: one step until the button comes up.
    t.h.term.mouse(MouseAction::Down, at.x + 40, at.y);
    // A move while the button is held must not count as another press: the value goes from 5 to 6
    // once, as no clock time is queued here.
    t.h.term.mouse(MouseAction::Move, at.x + 40, at.y, mbLeftButton);
    note();
    t.h.term.mouse(MouseAction::Up, at.x + 40, at.y, 0);
    // The thumb, at 1 + (6 * 38 + 17) / 35 = 8 for the value 6, dragged to the far end.
    t.h.term.mouse(MouseAction::Down, at.x + 8, at.y);
    // Cell 39 is the last one the thumb can take, so it stands for the maximum of 35.
    t.h.term.mouse(MouseAction::Move, at.x + 39, at.y, mbLeftButton);
    t.h.term.mouse(MouseAction::Up, at.x + 39, at.y, 0);
    t.h.execUntilScriptEnds();
    // An assertion that stops the test, because the lines below index the samples.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 6);
    EXPECT_EQ(seen[2], 5);
    EXPECT_EQ(seen[3], 6);
    EXPECT_EQ(bar->value, 35);
}

// Held on an arrow, the bar steps again every tenth of a second by the
// program's clock, and only as that time passes.
TEST(ScrollBar, HeldArrowRepeatsAsTimePasses) {
    BarDialog t;
    TPoint arrow = t.h.at(t.bar, 40);
    std::vector<int> seen;
    auto note = [&] { t.h.term.then([&] { seen.push_back(t.bar->value); }); };
    t.h.term.mouse(MouseAction::Down, arrow.x, arrow.y);
    note();
    t.h.term.advance(std::chrono::milliseconds(99));
    note();
    t.h.term.advance(std::chrono::milliseconds(1));
    note();
    t.h.term.advance(std::chrono::milliseconds(350));
    note();
    t.h.term.mouse(MouseAction::Up, arrow.x, arrow.y, 0);
    t.h.term.advance(std::chrono::milliseconds(500));
    note();
    t.h.execUntilScriptEnds();
    // The press steps at once to 1. 99 ms add nothing, the 100th brings 2, and 350 ms more reach
    // 450 ms, passing the steps at 200, 300 and 400 for 5. After the release 500 ms change
    // nothing.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 5, 5}));
}

TEST(Scroller, LimitsGiveTheBarsTheirRangesAndKeysReachThem) {
    DialogHarness h;
    auto w = std::make_unique<TWindow>(TRect(0, 0, 42, 12), "S", wnNoNumber);
    TScrollBar* hb = standardScrollBar(*w, sbHorizontal | sbHandleKeyboard);
    TScrollBar* vb = standardScrollBar(*w, sbVertical | sbHandleKeyboard);
    // Both bars lie on the frame of the 42 x 12 window: columns 2 to 39 of the bottom row and rows
    // 1 to 10 of the right column, clear of the corners.
    EXPECT_EQ(hb->getBounds(), TRect(2, 11, 40, 12));
    EXPECT_EQ(vb->getBounds(), TRect(41, 1, 42, 11));
    TRect inner = w->getExtent();
    inner.grow(-1, -1);
    auto* sc = w->insert(std::make_unique<TScroller>(inner, hb, vb));
    sc->select();
    sc->setLimit(100, 50);  // the view is 40 x 10
    // The maximum is the limit less the view, 100 - 40 and 50 - 10. A page is one less than the
    // view, so one old row or column stays visible.
    EXPECT_EQ(hb->maxVal, 60);
    EXPECT_EQ(vb->maxVal, 40);
    EXPECT_EQ(hb->pgStep, 39);
    EXPECT_EQ(vb->pgStep, 9);
    h.show(std::move(w));
    std::vector<TPoint> seen;
    // PgDn adds 9 to row 1, and Ctrl+PgDn goes to the last row, 40. Ctrl+Left takes a page of 39
    // from column 60, leaving 21; the wheel then goes up three rows, from 39 to 36.
    for (std::uint16_t k : {kbDown, kbPgDn, kbCtrlPgDn, kbRight, kbEnd, kbCtrlLeft, kbUp}) {
        h.term.key(k);
        h.term.then([&] { seen.push_back(sc->delta); });
    }
    h.term.mouse(MouseAction::WheelUp, 10, 10);
    h.term.then([&] { seen.push_back(sc->delta); });
    h.term.key(kbCtrlHome);
    h.term.then([&] { seen.push_back(sc->delta); });
    h.execUntilScriptEnds();
    EXPECT_EQ(
        seen,
        (std::vector<TPoint>{
            {0, 1}, {0, 10}, {0, 40}, {1, 40}, {60, 40}, {21, 40}, {21, 39}, {21, 36}, {21, 0}}));
    sc->scrollTo(5, 7);
    EXPECT_EQ(sc->delta, (TPoint{5, 7}));
    sc->setLimit(30, 5);  // smaller than the view: nothing to scroll
    EXPECT_EQ(sc->delta, (TPoint{0, 0}));
}

TEST(ListViewer, KeysMouseAndBarMoveTheFocus) {
    struct Numbers : TListViewer {
        using TListViewer::TListViewer;
        std::string getText(int item, int) override { return "item " + std::to_string(item); }
    };
    DialogHarness h;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "L");
    d->options |= ofCentered;
    auto* bar = d->insert(std::make_unique<TScrollBar>(TRect(21, 2, 22, 7)));
    // One column, no horizontal bar, and five rows, so a page is five items.
    auto* list = d->insert(std::make_unique<Numbers>(TRect(3, 2, 21, 7), 1, nullptr, bar));
    auto* ear = d->insert(std::make_unique<Ear>(cmListItemSelected));
    list->setRange(40);
    d->selectNext(false);
    h.show(std::move(d));
    std::vector<int> seen;
    auto note = [&] { h.term.then([&] { seen.push_back(list->focused); }); };
    // End goes to the last row shown (4), not the last item. PgDn makes it 9 with item 5 on top,
    // so Home gives 5; the Ctrl keys reach the ends, 39 and 0.
    for (std::uint16_t k : {kbDown, kbEnd, kbPgDn, kbHome, kbCtrlPgDn, kbUp, kbCtrlPgUp}) {
        h.term.key(k);
        note();
    }
    h.term.then([&] { EXPECT_EQ(h.term.text(h.at(list).x + 1, h.at(list).y, 6), "item 0"); });
    h.click(list, 2, 3);
    note();
    h.click(list, 2, 3);  // a double click chooses
    h.term.key(' ');      // and so does Space
    h.term.mouse(MouseAction::WheelDown, h.at(list).x, h.at(list).y);
    note();
    h.term.then([&] { bar->setValue(30); });
    // Puts an input between the two callbacks, so the check does not directly follow the change to
    // the bar.
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(list->focused, 30) << "the bar moves the focus";
        // Item 30 comes in on the last of the five rows, so the top item is 30 - 4 = 26.
        EXPECT_EQ(list->topItem, 26);
        EXPECT_EQ(h.term.text(h.at(list).x + 1, h.at(list).y + 4, 7), "item 30");
    });
    h.execUntilScriptEnds();
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 9, 5, 39, 38, 0, 3, 6}));
    EXPECT_EQ(ear->heard, 2);
}
