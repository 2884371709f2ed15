// The compositor alone, over a program's view tree: a flush draws each view
// once for the areas marked, however they were marked, and none away from them.
#include "framework/screen_compositor.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/desktop.h"
#include "support/harness.h"

using namespace framework;
using namespace platform;

namespace {

// Counts its draws into a flushed picture (not into a whole repaint).
struct CountingView : TView {
    int* draws;
    CountingView(TRect r, int* counter) : TView(r), draws(counter) {}
    void draw(TDrawSurface& s) override {
        if (s.screen().skipsCovered()) ++*draws;
        TView::draw(s);
    }
};

}  // namespace

// The view lies at (20,5)-(40,10) of the screen. Marks that overlap it are
// drawn as one area; past eight separate marks, one area around them all.
TEST(ScreenCompositor, EachViewIsDrawnOnceForWhateverWasMarked) {
    const struct {
        const char* what;
        std::vector<TRect> marks;
        int draws;
    } cases[] = {
        {"nothing marked", {}, 0},
        {"away from it", {{0, 20, 10, 21}, {70, 0, 80, 3}}, 0},
        {"overlapping marks on it", {{18, 4, 30, 7}, {25, 6, 35, 9}, {28, 8, 45, 12}}, 1},
        {"the same mark twice", {{22, 6, 24, 7}, {22, 6, 24, 7}}, 1},
        {"nine apart around it",
         {{0, 0, 1, 1},
          {79, 0, 80, 1},
          {0, 24, 1, 25},
          {79, 24, 80, 25},
          {10, 12, 11, 13},
          {60, 12, 61, 13},
          {5, 2, 6, 3},
          {70, 20, 71, 21},
          {50, 22, 51, 23}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness<> h;
        int draws = 0;
        h.app->deskTop->insert(std::make_unique<CountingView>(TRect(20, 4, 40, 9), &draws));
        TScreenCompositor compositor(80, 25);
        compositor.flush(*h.app, h.term);
        ASSERT_EQ(draws, 1) << "all of a new picture is drawn";
        for (const TRect& r : c.marks) compositor.invalidate(r);
        compositor.flush(*h.app, h.term);
        EXPECT_EQ(draws - 1, c.draws);
        EXPECT_TRUE(compositor.paintWhole(*h.app).samePicture(compositor.screen()));
    }
}
