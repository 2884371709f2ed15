// A flush draws only the changed areas and leaves out views hidden behind
// opaque ones; the picture must still be the one a whole repaint gives.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/static_text.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/harness.h"

using namespace framework;
using namespace platform;

namespace {

struct MenuApp : TProgram {
    explicit MenuApp(Terminal& t) : TProgram(t) { initScreen(); }
    std::unique_ptr<TMenuBar> initMenuBar(TRect r) override {
        return std::make_unique<TMenuBar>(
            r, TMenu{{subMenu("~F~ile", 0,
                              {menuItem("~O~pen", 100, 0, 0), menuSeparator(),
                               subMenu("~M~ore", 0, {menuItem("~D~eep", 101, 0, 0)}),
                               menuItem("E~x~it", cmQuit, 0, 0)}),
                      subMenu("~W~indow", 0, {menuItem("~N~ext", cmNext, 0, 0)})}});
    }
};

// Counts its draws into the flushed picture (not into a whole repaint made to
// check it); opaque like any view that fills itself.
struct CountingView : TView {
    // Points at a counter in the test, which can so read the count without going through the view.
    int* draws;
    CountingView(TRect r, int* counter) : TView(r), draws(counter) {}
    void draw(TDrawSurface& s) override {
        if (s.screen().skipsCovered()) ++*draws;
        TView::draw(s);
    }
    // What lets a window filled by this view count as opaque in the tests below.
    bool opaque() const override { return true; }
};

// Odd windows are frames around nothing, so the ones behind show through;
// even ones are filled with a pattern of their own.
TWindow* addWindow(TProgram& app, TRect r, int n) {
    // The title carries the full n, the window number only its last digit: window 11 is "W11" with
    // number 1.
    auto w = std::make_unique<TWindow>(r, "W" + std::to_string(n), n % 10);
    // Needed for the tile and cascade steps to arrange these windows.
    w->options |= ofTileable;
    if (n % 2 == 0) {
        TRect inside = w->getExtent();
        // Takes one cell off each side to spare the frame: a 24 x 9 window leaves (1,1)-(23,8).
        inside.grow(-1, -1);
        // Each even window gets a letter of its own, 'a' for 0 up to 'k' for 10, so a piece left
        // over from the wrong window shows up as a difference.
        w->insert(std::make_unique<TBackground>(inside, static_cast<std::uint8_t>('a' + n)));
    }
    return static_cast<TWindow*>(app.insertWindow(std::move(w)));
}

// Where the flushed picture, or what the terminal shows, differs from a whole repaint.
std::string differenceFromWholeRepaint(Harness<MenuApp>& h) {
    // Pending changes must reach the buffer and the terminal first, or the repaint would be
    // compared with an outdated picture.
    h.app->flushScreen();
    const TScreenBuffer whole = h.app->paintWhole();
    // The buffer is checked before the terminal, so the message tells whether the drawing went
    // wrong or only what was sent on from it.
    if (!whole.samePicture(h.app->screen())) return "the flushed buffer differs";
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (!(h.term.cell(x, y) == whole.cells()[std::size_t(y * whole.width() + x)])) {
                // Only the first differing cell is named; the dump shows the rest. An empty result
                // means that both comparisons held.
                std::ostringstream out;
                out << "the terminal differs at " << x << "," << y << "\n" << h.term.dump();
                return out.str();
            }
    return {};
}

}  // namespace

TEST(Redraw, PiecewiseFlushesMatchAWholeRepaint) {
    Harness<MenuApp> h;
    std::vector<TWindow*> w;
    w.reserve(12);
    // Each window is 24 x 9 and starts 5 columns and 1 row after the one before, so window 0
    // overlaps windows 1 to 4, while 5 begins at column 25, clear of it. The last one ends at
    // column 79, within the 80 columns.
    for (int i = 0; i < 12; ++i)
        w.push_back(addWindow(*h.app, TRect(i * 5, i, i * 5 + 24, i + 9), i));
    // Set by the step that opens the dialog and read by the two after it; the steps capture it by
    // reference and run only once the script plays.
    TDialog* dialog = nullptr;
    // The steps build on each other, so their order matters: zooming back needs the zoom, showing
    // needs the hiding. Nothing uses w[7] after it is closed, nor dialog after its own closing
    // step.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"opened", [] {}},
        {"moved under others", [&] { w[3]->moveTo(40, 10); }},
        {"moved off the edge", [&] { w[11]->moveTo(70, 18); }},
        {"grown", [&] { w[5]->growTo(40, 14); }},
        {"brought to the front", [&] { w[2]->select(); }},
        {"zoomed", [&] { w[2]->zoom(); }},
        {"zoomed back", [&] { w[2]->zoom(); }},
        {"closed", [&] { w[7]->close(); }},
        {"hidden", [&] { w[9]->hide(); }},
        {"shown", [&] { w[9]->show(); }},
        {"shadow taken away", [&] { w[2]->setState(sfShadow, false); }},
        {"retitled",
         [&] {
             w[4]->title = "Renamed";
             // Setting the title is a plain assignment, so the redraw has to be asked for.
             w[4]->drawView();
         }},
        {"dialog over them",
         [&] {
             auto d = std::make_unique<TDialog>(TRect(20, 4, 60, 14), "Dialog");
             d->insert(std::make_unique<TStaticText>(TRect(2, 2, 30, 3), "Some text"));
             dialog = static_cast<TDialog*>(h.app->insertWindow(std::move(d)));
         }},
        {"dialog moved", [&] { dialog->moveTo(5, 12); }},
        {"dialog closed", [&] { dialog->close(); }},
        {"next window", [&] { h.app->deskTop->selectNextWindow(false); }},
        {"tiled", [&] { h.app->tile(); }},
        {"cascaded", [&] { h.app->cascade(); }},
    };
    for (const auto& [name, step] : steps) {
        h.term.then(step);
        // Checked after every step, so a failure names the one that caused it. The name is copied
        // in by an init capture because a structured binding cannot be captured directly before
        // C++20.
        h.term.then([&, name = name] { EXPECT_EQ(differenceFromWholeRepaint(h), "") << name; });
    }
    // Menus dropped over the windows and walked through, then a smaller screen.
    for (std::uint16_t key :
         {kbF10, kbDown, kbDown, kbDown, kbRight, kbRight, kbLeft, kbEsc, kbEsc, kbEsc}) {
        h.term.key(key);
        // The key is captured by value, since the loop has long finished when the script runs
        // this.
        h.term.then([&, key] { EXPECT_EQ(differenceFromWholeRepaint(h), "") << "key " << key; });
    }
    h.term.resize(60, 20);
    h.term.then([&] { EXPECT_EQ(differenceFromWholeRepaint(h), "") << "resized"; });
    h.runUntilScriptEnds();
}

TEST(Redraw, ViewsBehindAnOpaqueWindowOrAwayFromTheChangeAreNotDrawn) {
    Harness<MenuApp> h;
    int behind = 0, front = 0;
    // On the desktop the front window's inside is (6,4)-(39,14), which covers this view on all
    // sides.
    h.app->deskTop->insert(std::make_unique<CountingView>(TRect(10, 5, 30, 10), &behind));
    auto w = std::make_unique<TWindow>(TRect(5, 3, 40, 15), "Front", wnNoNumber);
    w->insert(std::make_unique<CountingView>(TRect(1, 1, 34, 11), &front));
    TWindow* win = static_cast<TWindow*>(h.app->insertWindow(std::move(w)));
    h.flush();
    EXPECT_EQ(behind, 0) << "covered by the window in front";
    // Inserting the view draws nothing by itself; the flush draws it once.
    EXPECT_EQ(front, 1);

    // Marks the whole screen as changed, so this flush tells skipping a covered view apart from
    // skipping an unchanged one.
    h.app->requestRedraw();
    h.flush();
    EXPECT_EQ(behind, 0) << "a whole repaint still leaves it out";
    EXPECT_EQ(front, 2);

    h.app->menuBar->drawView();
    h.flush();
    EXPECT_EQ(front, 2) << "a change on the menu bar draws nothing on the desktop";

    // The window now starts at column 40 and the view behind ends at column 30, so it lies free.
    win->moveTo(40, 3);
    h.flush();
    EXPECT_EQ(behind, 1) << "exposed once the window moves away";
    EXPECT_EQ(h.app->paintWhole().samePicture(h.app->screen()), true);
}

// A window counts as opaque only when one opaque view of its own fills all
// of its inside; one that fills part of it leaves what is behind to show.
TEST(Redraw, AWindowIsOpaqueOnlyWhenOneOpaqueViewFillsItsInside) {
    // Each row is checked twice: by what the window answers to opaque() and by whether the view
    // behind it gets drawn.
    const struct {
        const char* what;
        std::vector<TRect> views;  // in the window, whose inside is (1,1)-(34,11)
        bool visible;
        bool opaque;
    } cases[] = {
        {"filled", {TRect(1, 1, 34, 11)}, true, true},
        {"filled and more", {TRect(0, 0, 35, 12)}, true, true},
        {"nothing inside", {}, true, false},
        {"the left half", {TRect(1, 1, 17, 11)}, true, false},
        {"all but a row", {TRect(1, 1, 34, 10)}, true, false},
        {"all but a column", {TRect(2, 1, 34, 11)}, true, false},
        {"filled but hidden", {TRect(1, 1, 34, 11)}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness<MenuApp> h;
        int behind = 0;
        // Sized once at the start, because the views keep pointers to its elements and growing it
        // later could move them.
        std::vector<int> inside(c.views.size(), 0);
        h.app->deskTop->insert(std::make_unique<CountingView>(TRect(10, 5, 30, 10), &behind));
        auto w = std::make_unique<TWindow>(TRect(5, 3, 40, 15), "Front", wnNoNumber);
        for (std::size_t i = 0; i < c.views.size(); ++i) {
            TView* v = w->insert(std::make_unique<CountingView>(c.views[i], &inside[i]));
            // Hidden only after insertion, so the window still owns a view of the full size and
            // only its visibility differs from the first row.
            if (!c.visible) v->hide();
        }
        const TWindow* win = static_cast<TWindow*>(h.app->insertWindow(std::move(w)));
        EXPECT_EQ(win->opaque(), c.opaque);
        h.flush();
        // The window counts as a whole: in "all but a row" the gap is on desktop row 13, well
        // below the view behind, which ends above row 10, and that view is still drawn.
        EXPECT_EQ(behind, c.opaque ? 0 : 1) << "the view behind is drawn where it shows";
    }
}
