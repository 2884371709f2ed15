// The application object: how events travel, the screen layout through
// resizes, and views that leave while events are under way.
#include <gtest/gtest.h>

#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/status_line.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/harness.h"

using namespace framework;

using namespace platform;

namespace {

constexpr std::uint16_t cmProbe = 200;

// Writes down what reaches it, in which pass of its owner.
struct Probe : TView {
    std::vector<std::string>* log;
    std::string name;
    Probe(TRect r, std::vector<std::string>* l, std::string n, std::uint16_t opts = 0)
        : TView(r), log(l), name(std::move(n)) {
        options |= opts;
        eventMask |= evBroadcast | evMouseUp;
    }
    void handleEvent(TEvent& e) override {
        TView::handleEvent(e);
        bool probe = e.what == evBroadcast && e.message.command == cmProbe;
        if (e.what != evKeyDown && e.what != evMouseDown && !probe) return;
        std::string what = e.what == evKeyDown     ? "key"
                           : e.what == evMouseDown ? "down"
                                                   : "broadcast";
        std::string phase;
        if (owner) switch (owner->eventPhase()) {
                case TGroup::Phase::PreProcess:
                    phase = " pre";
                    break;
                case TGroup::Phase::PostProcess:
                    phase = " post";
                    break;
                case TGroup::Phase::Focused:
                    break;
            }
        log->push_back(name + " " + what + phase + (owner ? "" : " (removed)"));
    }
};

}  // namespace

TEST(Program, KeysGoPreprocessFocusedPostprocessAndTheStatusLineSeesThemFirst) {
    struct App : TProgram {
        std::vector<std::string> log;
        explicit App(Terminal& t) : TProgram(t) { initScreen(); }
        std::unique_ptr<TStatusLine> initStatusLine(TRect r) override {
            return std::make_unique<TStatusLine>(
                r, std::vector<TStatusDef>{{0, 0xFFFF, {{"~F5~ Probe", kbF5, cmProbe}}}});
        }
        void handleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == cmProbe) log.emplace_back("command");
            TProgram::handleEvent(e);
        }
    };
    Harness<App> h;
    auto& log = h.app->log;
    auto w = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W", wnNoNumber);
    w->insert(std::make_unique<Probe>(TRect(1, 1, 5, 2), &log, "post", ofPostProcess));
    w->insert(std::make_unique<Probe>(TRect(1, 2, 5, 3), &log, "focus", ofSelectable));
    w->insert(std::make_unique<Probe>(TRect(1, 3, 5, 4), &log, "pre", ofPreProcess));
    TWindow* win = static_cast<TWindow*>(h.app->insertWindow(std::move(w)));
    win->selectNext(false);
    h.term.key('a');
    h.term.key(kbF5);  // the status line turns it into its command before anyone sees it
    h.runUntilScriptEnds();
    EXPECT_EQ(log,
              (std::vector<std::string>{"pre key pre", "focus key", "post key post", "command"}));
}

TEST(Program, MouseGoesToTheTopmostViewUnderIt) {
    std::vector<std::string> log;
    Harness<> h;
    auto* desk = h.app->deskTop;
    desk->insert(std::make_unique<Probe>(TRect(0, 0, 10, 5), &log, "below"));
    desk->insert(std::make_unique<Probe>(TRect(5, 0, 15, 5), &log, "above"));
    h.term.click(7, 2);  // both cover it
    h.term.click(2, 2);
    h.term.click(12, 24);  // the status line: nobody's
    h.runUntilScriptEnds();
    EXPECT_EQ(log, (std::vector<std::string>{"above down", "below down"}));
}

// A view that another takes away in the middle of a broadcast gets no more of it.
TEST(Program, ViewsDestroyedDuringAnEventGetNoMoreOfIt) {
    std::vector<std::string> log;
    Harness<> h;
    auto* desk = h.app->deskTop;
    struct Remover : TView {
        TView* victim = nullptr;
        using TView::TView;
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmProbe && victim) {
                owner->destroy(victim);
                victim = nullptr;
            }
        }
    };
    auto* remover = desk->insert(std::make_unique<Remover>(TRect(0, 0, 1, 1)));
    remover->eventMask |= evBroadcast;
    remover->victim = desk->insert(std::make_unique<Probe>(TRect(0, 1, 1, 2), &log, "victim"));
    desk->insert(std::make_unique<Probe>(TRect(0, 2, 1, 3), &log, "other"));
    message(desk, evBroadcast, cmProbe, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"other broadcast"}));
    EXPECT_EQ(desk->subviews().size(), 3u);  // background, remover, other
}

// Menu bar, desktop and status line fill the screen at every size, also after
// a screen too small for any of them.
TEST(Program, ResizeLaysOutBarDesktopAndStatusLineAfresh) {
    Harness<> h;
    auto check = [&](int w, int hgt) {
        h.term.resize(w, hgt);
        h.term.then([&, w, hgt] {
            EXPECT_EQ(h.app->menuBar->getBounds(), TRect(0, 0, w, 1)) << w << "x" << hgt;
            EXPECT_EQ(h.app->statusLine->getBounds(), TRect(0, hgt - 1, w, hgt));
            EXPECT_EQ(h.app->deskTop->getBounds(), TRect(0, 1, w, std::max(1, hgt - 1)));
            EXPECT_EQ(h.app->deskTop->background->size, h.app->deskTop->size);
        });
    };
    for (auto [w, hgt] : {std::pair{1, 1}, {80, 25}, {10, 2}, {132, 43}, {0, 0}, {80, 25}})
        check(w, hgt);
    h.runUntilScriptEnds();
}

// A dialog keeps its size while the terminal is smaller than it and is whole
// again when the terminal grows back.
TEST(Program, DialogSurvivesTheTerminalShrinkingAndGrowing) {
    Harness<> h;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "Keep");
    d->options |= ofCentered;
    auto* text = d->insert(std::make_unique<TView>(TRect(1, 1, 39, 11)));
    TDialog* raw = h.app->deskTop->insert(std::move(d));
    h.term.resize(20, 6);
    h.term.then([&] {
        EXPECT_EQ(raw->size, (TPoint{40, 12}));
        EXPECT_EQ(raw->origin, (TPoint{0, 0}));
    });
    h.term.resize(80, 25);
    h.term.then([&] {
        EXPECT_EQ(raw->getBounds(), TRect(20, 5, 60, 17));
        EXPECT_EQ(text->size, (TPoint{38, 10}));
        EXPECT_EQ(h.term.cell(59, 17).ch, 0xBC) << "bottom-right corner on screen";
    });
    h.term.key(kbEsc);
    h.runModal([&] { h.app->execView(raw); });
}

// The cursor shows only where the focused view itself is on the screen.
TEST(Program, CursorOnlyWhereItsViewIsSeen) {
    Harness<> h;
    auto w = std::make_unique<TWindow>(TRect(0, 0, 30, 8), "W", wnNoNumber);
    auto* view = w->insert(std::make_unique<TView>(TRect(2, 2, 10, 3)));
    view->options |= ofSelectable;
    view->showCursor();
    view->setCursor(3, 0);
    TWindow* win = static_cast<TWindow*>(h.app->insertWindow(std::move(w)));
    view->select();
    h.flush();
    EXPECT_TRUE(h.term.cursorVisible());
    EXPECT_EQ(h.term.cursorX(), 5);
    EXPECT_EQ(h.term.cursorY(), 3);
    // Another view over the cell hides it, also one that is not selectable.
    auto* cover = h.app->insert(std::make_unique<TView>(TRect(4, 3, 8, 4)));
    h.flush();
    EXPECT_FALSE(h.term.cursorVisible());
    h.app->destroy(cover);
    h.flush();
    EXPECT_TRUE(h.term.cursorVisible());
    // Moved off the screen with its window: hidden, never clamped to an edge.
    win->moveTo(-6, 0);
    h.flush();
    EXPECT_FALSE(h.term.cursorVisible());
    win->moveTo(0, 0);
    view->setCursor(20, 0);  // beyond the view's own width
    h.flush();
    EXPECT_FALSE(h.term.cursorVisible());
}

// A modifier that went down just before its key, with no wake-up between
// them, still picks the status line's keys that the key is matched against.
TEST(Program, StatusLineMatchesAKeyByTheModifiersHeldAsItComes) {
    constexpr std::uint16_t hcAltHeld = 7;
    struct Desk : TDeskTop {
        using TDeskTop::TDeskTop;
        std::uint16_t getHelpCtx() override {
            return program()->shiftState() & kbAltShift ? hcAltHeld : hcNoContext;
        }
    };
    struct App : TProgram {
        std::vector<std::uint16_t> commands;
        explicit App(Terminal& t) : TProgram(t) { initScreen(); }
        std::unique_ptr<TDeskTop> initDeskTop(TRect r) override {
            return std::make_unique<Desk>(r);
        }
        std::unique_ptr<TStatusLine> initStatusLine(TRect r) override {
            return std::make_unique<TStatusLine>(
                r, std::vector<TStatusDef>{
                       {hcAltHeld, hcAltHeld, {{"~O~:Open", altLetterCode('O'), cmProbe}}},
                       {0, 0xFFFF, {{"~F10~ Menu", kbF10, cmMenu}}}});
        }
        void handleEvent(TEvent& e) override {
            if (e.what == evCommand) commands.push_back(e.message.command);
            TProgram::handleEvent(e);
        }
    };
    for (bool held : {true, false}) {
        Harness<App> h;
        h.term.setReportsHeldModifiers(held);
        h.term.then([&] { h.term.setShiftState(held ? kbAltShift : 0); });
        h.term.key(altLetterCode('O'), kbAltShift);
        h.term.then([&] { h.term.setShiftState(0); });
        h.term.key(0);
        h.term.then([&] { EXPECT_EQ(h.term.text(1, 24, 4), "F10 ") << "Alt is up again"; });
        h.runUntilScriptEnds();
        EXPECT_EQ(h.app->commands, std::vector<std::uint16_t>{cmProbe}) << held;
    }
}
