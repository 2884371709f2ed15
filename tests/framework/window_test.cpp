/*
 * Opens windows on the desktop of a test program and checks their frames, dragging, zooming,
 * closing, order, tiling, commands and bounds after terminal resizes. Some tests call the program
 * directly; the others queue mouse, key and resize input with checks between, which run in that
 * order once runUntilScriptEnds is called. Mouse and cell positions are screen positions, while
 * window bounds count from the desktop, whose first row is screen row 1. A row on the screen is
 * therefore one more than the same row in a window's bounds.
 */
#include <gtest/gtest.h>

#include "framework/desktop.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/harness.h"

using namespace framework;

using namespace platform;

namespace {

// The program takes ownership and the caller keeps a plain pointer, which must not be followed
// once the window is closed. The cast relies on insertWindow handing back the window it was given.
// The tileable option lets tile and cascade arrange the window.
TWindow* addWindow(TProgram& app, TRect r, const std::string& title) {
    auto w = std::make_unique<TWindow>(r, title, wnNoNumber);
    w->options |= ofTileable;
    return static_cast<TWindow*>(app.insertWindow(std::move(w)));
}

}  // namespace

TEST(Window, FrameTitleIconsAndActiveState) {
    Harness<> h;
    TWindow* a = addWindow(*h.app, TRect(2, 2, 30, 10), "First");
    TWindow* b = addWindow(*h.app, TRect(10, 5, 40, 15), "Second");
    h.flush();
    // The desktop starts on row 1 of the screen.
    EXPECT_EQ(h.term.cell(10, 6).ch, 0xC9) << "active window has a double frame";
    // The window's corner at desktop (2,2) is screen cell (2,3).
    EXPECT_EQ(h.term.cell(2, 3).ch, 0xDA) << "inactive window a single one";
    EXPECT_NE(h.term.row(6).find(" Second "), std::string::npos);
    EXPECT_EQ(h.term.cell(13, 6).ch, 0xFE) << "close icon";
    EXPECT_TRUE(b->getState(sfActive));
    EXPECT_FALSE(a->getState(sfActive));
    // Clicking the first brings it to the front.
    h.term.click(4, 4);
    // The click at (4,4) hits only the first window, as the second starts at column 10 and screen
    // row 6.
    h.runUntilScriptEnds();
    EXPECT_TRUE(a->getState(sfActive));
    // The last subview is the front one.
    EXPECT_EQ(h.app->deskTop->subviews().back().get(), a);
}

TEST(Window, DragMovesAndCornerResizes) {
    Harness<> h;
    TWindow* w = addWindow(*h.app, TRect(2, 2, 30, 10), "W");
    h.term.mouse(MouseAction::Down, 15, 3);  // title row (desktop row 2)
    h.term.mouse(MouseAction::Move, 20, 6, mbLeftButton);
    h.term.mouse(MouseAction::Up, 20, 6, 0);
    // The grabbed point moved by (5,3), and the origin moves with it from (2,2) to (7,5).
    h.term.then([&] { EXPECT_EQ(w->origin, (TPoint{7, 5})); });
    // Bottom-right corner: screen (7+27, 1+5+7).
    h.term.mouse(MouseAction::Down, 34, 13);
    h.term.mouse(MouseAction::Move, 44, 16, mbLeftButton);
    h.term.mouse(MouseAction::Up, 44, 16, 0);
    // Pulling the corner by (10,3) turns 28 x 8 into 38 x 11.
    h.term.then([&] { EXPECT_EQ(w->size, (TPoint{38, 11})); });
    h.runUntilScriptEnds();
}

TEST(Window, ZoomAndCloseIconsAndDoubleClickOnTheTitle) {
    Harness<> h;
    TWindow* a = addWindow(*h.app, TRect(0, 0, 20, 8), "A");
    TWindow* w = addWindow(*h.app, TRect(2, 2, 30, 10), "W");
    TRect desk = h.app->deskTop->getExtent();
    // The icon is four columns left of the window's right edge: 2 + 28 - 4 = 26.
    h.term.click(2 + 28 - 4, 3);  // the zoom icon, on the title row (desktop row 2)
    h.term.then([&] { EXPECT_EQ(w->getBounds(), desk); });
    h.term.click(desk.b.x - 4, 1);  // zoomed: the icon is in the top right corner
    // The second click on the icon brings back the bounds from before the zoom.
    h.term.then([&] { EXPECT_EQ(w->getBounds(), TRect(2, 2, 30, 10)); });
    h.term.mouse(MouseAction::Down, 12, 3);
    h.term.mouse(MouseAction::Up, 12, 3, 0);
    // The second press comes at the same cell with no clock time queued between, so the two make a
    // double click.
    h.term.mouse(MouseAction::Down, 12, 3);  // a double click anywhere on the title
    h.term.mouse(MouseAction::Up, 12, 3, 0);
    h.term.then([&] { EXPECT_EQ(w->getBounds(), desk); });
    // Pressed on the close icon but let go elsewhere: nothing; let go on it: closed.
    h.term.mouse(MouseAction::Down, 3, 1);
    h.term.mouse(MouseAction::Up, 20, 1, 0);
    h.term.then([&] { EXPECT_EQ(h.app->deskTop->current, w); });
    h.term.click(3, 1);
    // The window is closed by now, so its pointer is not used here; the background and the first
    // window remain.
    h.term.then([&] {
        EXPECT_EQ(h.app->deskTop->current, a);
        EXPECT_EQ(h.app->deskTop->subviews().size(), 2u);
    });
    h.runUntilScriptEnds();
}

TEST(Window, KeyboardMoveModeHasItsOwnContextAndEscRestores) {
    Harness<> h;
    TWindow* w = addWindow(*h.app, TRect(2, 2, 30, 10), "W");
    h.term.then([&] { h.app->putEvent(TEvent::command(cmResize)); });
    // The command only waits in the program's queue; this input gives the loop a turn to handle it
    // before the next callback looks.
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(h.app->topModal()->getHelpCtx(), hcDragging);
        EXPECT_TRUE(w->getState(sfDragging));
    });
    h.term.keys({kbRight, kbRight, kbDown});
    h.term.key(kbRight, kbLeftShift);
    // Plain arrows move the window, two right and one down from (2,2) to (4,3). Shift with Right
    // leaves the origin and widens it from 28 to 29.
    h.term.then([&] {
        EXPECT_EQ(w->origin, (TPoint{4, 3}));
        EXPECT_EQ(w->size, (TPoint{29, 8}));
    });
    h.term.key(kbEsc);
    h.term.then([&] {
        // Esc undoes the resize as well as the move.
        EXPECT_EQ(w->getBounds(), TRect(2, 2, 30, 10));
        EXPECT_FALSE(w->getState(sfDragging));
        EXPECT_EQ(h.app->topModal()->getHelpCtx(), hcNoContext);
    });
    h.runUntilScriptEnds();
}

// The mode's context wins over whatever has the focus inside the window, and
// Shift held on a terminal that reports it (no modifier on the key) resizes.
TEST(Window, KeyboardMoveModeOverFocusedControlsAndWithHeldShift) {
    Harness<> h;
    TWindow* w = addWindow(*h.app, TRect(2, 2, 30, 10), "W");
    // A selectable view with a help context of its own, so the test can tell which of the two
    // contexts wins.
    auto* inner = w->insert(std::make_unique<TView>(TRect(1, 1, 5, 2)));
    inner->options |= ofSelectable;
    inner->helpCtx = 500;
    inner->select();
    h.term.then([&] {
        EXPECT_EQ(h.app->getHelpCtx(), 500);
        h.app->putEvent(TEvent::command(cmResize));
    });
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(h.app->topModal()->getHelpCtx(), hcDragging);
        h.term.setShiftState(kbLeftShift);
    });
    h.term.key(kbDown);
    h.term.then([&] {
        // The key itself carries no modifier; the Shift state of the terminal alone makes Down add
        // a row, 8 to 9, with the origin unmoved.
        EXPECT_EQ(w->size, (TPoint{28, 9}));
        EXPECT_EQ(w->origin, (TPoint{2, 2}));
        // Shift is let go before Enter, so the key that ends the mode comes without it.
        h.term.setShiftState(0);
    });
    h.term.key(kbEnter);
    // With the mode over, the context of the focused inner view counts again.
    h.term.then([&] { EXPECT_EQ(h.app->getHelpCtx(), 500); });
    h.runUntilScriptEnds();
}

TEST(Window, ZoomCloseNextPrevious) {
    Harness<> h;
    TWindow* a = addWindow(*h.app, TRect(0, 0, 20, 8), "A");
    TWindow* b = addWindow(*h.app, TRect(5, 5, 25, 13), "B");
    // Window commands act on the current window, here the one added last. Each is followed by an
    // empty key, so that it is handled before the next check.
    h.term.then([&] { h.app->putEvent(TEvent::command(cmZoom)); });
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(b->getBounds(), h.app->deskTop->getExtent());
        h.app->putEvent(TEvent::command(cmZoom));
    });
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(b->getBounds(), TRect(5, 5, 25, 13));
        h.app->putEvent(TEvent::command(cmNext));
    });
    h.term.key(0);
    h.term.then([&] {
        // With two windows, next reaches the other one and previous leads back.
        EXPECT_EQ(h.app->deskTop->current, a);
        h.app->putEvent(TEvent::command(cmPrev));
    });
    h.term.key(0);
    h.term.then([&] {
        EXPECT_EQ(h.app->deskTop->current, b);
        h.app->putEvent(TEvent::command(cmClose));
    });
    h.term.key(0);
    // The second window is gone after the close command, so only the first is looked at.
    h.term.then([&] {
        EXPECT_EQ(h.app->deskTop->current, a) << "the one below takes over";
        EXPECT_EQ(h.app->deskTop->subviews().size(), 2u);  // background and A
    });
    h.runUntilScriptEnds();
}

TEST(Window, TileAndCascadeCoverTheDesktop) {
    Harness<> h;
    std::vector<TWindow*> ws;
    ws.reserve(3);
    for (int i = 0; i < 3; ++i) ws.push_back(addWindow(*h.app, TRect(i, i, 20 + i, 8 + i), "W"));
    h.app->tile();
    TRect desk = h.app->deskTop->getExtent();
    // The tiles cover the desktop exactly if each lies inside it, no two overlap, and their areas
    // add up to its area. The sum alone would miss a gap hidden by an overlap of the same size.
    int area = 0;
    for (auto* w : ws) {
        TRect r = w->getBounds();
        EXPECT_FALSE(r.empty());
        TRect in = r;
        in.intersect(desk);
        EXPECT_EQ(in, r) << "inside the desktop";
        area += r.width() * r.height();
        for (auto* o : ws)
            if (o != w) {
                TRect x = r;
                x.intersect(o->getBounds());
                EXPECT_TRUE(x.empty()) << "tiles do not overlap";
            }
    }
    EXPECT_EQ(area, desk.width() * desk.height());
    h.app->cascade();
    // Each window starts one column and one row further than the one added before it.
    for (std::size_t i = 0; i < ws.size(); ++i) EXPECT_EQ(ws[i]->origin, (TPoint{int(i), int(i)}));
}

// Each window command is enabled only while the current window can carry it out.
TEST(Window, CommandsFollowWhatTheCurrentWindowCanDo) {
    struct Case {
        const char* what;
        std::uint8_t flags;  // of the one window; 0xFF for none at all
        // One expectation serves both next and previous, which are enabled as soon as there is a
        // window, even a single fixed one.
        bool zoom, resize, close, next;
    };
    const Case cases[] = {
        {"no window", 0xFF, false, false, false, false},
        {"every icon", wfMove | wfGrow | wfClose | wfZoom, true, true, true, true},
        {"movable only", wfMove, false, true, false, true},
        {"fixed", 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        Harness<> h;
        if (c.flags != 0xFF) addWindow(*h.app, TRect(2, 2, 30, 10), "W")->flags = c.flags;
        // The flags change after the window was inserted, so the enabled commands are read only
        // after an idle pass has brought them up to date.
        h.app->idle();
        EXPECT_EQ(h.app->commandEnabled(cmZoom), c.zoom) << c.what;
        EXPECT_EQ(h.app->commandEnabled(cmResize), c.resize) << c.what;
        EXPECT_EQ(h.app->commandEnabled(cmClose), c.close) << c.what;
        EXPECT_EQ(h.app->commandEnabled(cmNext), c.next) << c.what;
        EXPECT_EQ(h.app->commandEnabled(cmPrev), c.next) << c.what;
        // Expected in each case, even with no window open.
        EXPECT_TRUE(h.app->commandEnabled(cmTile)) << c.what;
    }
}

TEST(Window, ARoundTripOfTerminalSizesLeavesEveryWindowAsItWas) {
    Harness<> h;
    // Hanging off the left edge, off the bottom, and one wholly inside.
    const TRect left(9 - 60, 3, 9, 20), low(50, 15, 75, 30), inside(7, 2, 33, 11);
    TWindow* a = addWindow(*h.app, left, "Left");
    TWindow* b = addWindow(*h.app, low, "Low");
    TWindow* c = addWindow(*h.app, inside, "Inside");
    // Each round passes through a small and a tall screen and ends at 80 x 25. Three rounds would
    // also show an error that adds up, such as one cell lost each time.
    for (int round = 0; round < 3; ++round) {
        h.term.resize(33, 10);
        h.term.resize(47, 40);
        h.term.resize(80, 25);
    }
    h.term.then([&] {
        EXPECT_EQ(a->getBounds(), left);
        EXPECT_EQ(b->getBounds(), low);
        EXPECT_EQ(c->getBounds(), inside);
    });
    h.runUntilScriptEnds();
}
