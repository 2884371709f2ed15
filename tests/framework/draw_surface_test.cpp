/*
 * Compares the surface's row-wise drawing with a plain model that puts one cell at a time, over
 * rectangles that lie inside, across and outside the clip and the screen. Two buffers receive the
 * same picture by the two routes and samePicture decides whether they agree. The last test covers
 * the owner kept for each cell, which counts as part of the picture as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/draw_surface.h"
#include "framework/view.h"

using namespace framework;

namespace {

constexpr std::uint8_t kAttr = 0x1E;

struct Case {
    const char* name;
    TPoint origin;
    TRect clip;
    int x, y, width, height;
};

// Screen 12x6; the view's origin and clip vary around the edges.
constexpr int kW = 12, kH = 6;
// In "beyond the screen" the clip is larger than the buffer, so the buffer's own size must stop
// the drawing: 8 columns from column 8 and 5 rows from row 4 leave 4 columns and 2 rows. The last
// two cases have loops that do not run, so fill must draw nothing either.
const Case kCases[] = {
    {"inside", {2, 1}, {2, 1, 10, 5}, 1, 1, 4, 2},
    {"cut on the left and top", {2, 1}, {3, 2, 10, 5}, -2, -1, 6, 3},
    {"cut on the right and bottom", {2, 1}, {2, 1, 8, 4}, 3, 1, 9, 9},
    {"beyond the screen", {8, 4}, {0, 0, 20, 20}, 0, 0, 8, 5},
    {"left of the clip", {2, 1}, {5, 0, 10, 6}, -4, 0, 3, 2},
    {"nothing wide", {2, 1}, {0, 0, 12, 6}, 1, 1, 0, 2},
    {"less than nothing", {2, 1}, {0, 0, 12, 6}, 1, 1, -3, -2},
};

TScreenBuffer blank() {
    TScreenBuffer b;
    b.resize(kW, kH);
    return b;
}

}  // namespace

// Row runs must leave the screen exactly as one put per cell would.
TEST(DrawSurface, FillAndTextClipLikeSingleCells) {
    const std::string line = "Hello, world!";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TScreenBuffer runs = blank(), cells = blank();
        TDrawSurface fast(runs, nullptr, c.origin, c.clip), slow(cells, nullptr, c.origin, c.clip);
        fast.fill(c.x, c.y, c.width, c.height, '#', kAttr);
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x) slow.put(x, y, '#', kAttr);
        EXPECT_TRUE(runs.samePicture(cells)) << "fill";

        for (int maxWidth : {-1, 0, 5}) {
            // The text goes over the last filled row with another attribute, and both buffers keep
            // their contents from one maxWidth to the next. A limit of -1 means none, giving all
            // 13 characters; the returned width is the same however much is clipped.
            int row = c.y + c.height - 1;
            int n = fast.text(c.x, row, line, kAttr + 1, maxWidth);
            int expected = maxWidth < 0 ? int(line.size()) : maxWidth;
            for (int i = 0; i < expected; ++i)
                slow.put(c.x + i, row, static_cast<std::uint8_t>(line[std::size_t(i)]), kAttr + 1);
            EXPECT_EQ(n, expected) << "text width, maxWidth " << maxWidth;
            EXPECT_TRUE(runs.samePicture(cells)) << "text, maxWidth " << maxWidth;
        }
    }
}

TEST(DrawSurface, HotTextOutsideTheClipStillCountsItsWidth) {
    TScreenBuffer b = blank();
    TDrawSurface s(b, nullptr, {0, 0}, TRect(0, 2, kW, 3));
    EXPECT_EQ(s.hotText(0, 0, "~O~pen file", kAttr, kAttr + 1), 9);
    EXPECT_EQ(s.hotText(0, 0, "~O~pen file", kAttr, kAttr + 1, 4), 4);
    EXPECT_EQ(s.hotText(-3, 2, "~O~pen", kAttr, kAttr + 1), 4);
    // Starting at column -3, "Open" has its first three letters left of the screen, and 'n' falls
    // on column 0 of row 2.
    EXPECT_EQ(b.cells()[std::size_t(2 * kW)].ch, 'n') << "the part right of the edge is drawn";
    EXPECT_TRUE(b.samePicture([] {
        TScreenBuffer e = blank();
        TDrawSurface t(e, nullptr, {0, 0}, TRect(0, 2, kW, 3));
        t.put(0, 2, 'n', kAttr);
        return e;
    }()));
}

// Cells keep their owners while the views that drew over and over in between
// are forgotten; a buffer drawn the same way by those still seen is the same.
TEST(DrawSurface, OwnersOutlastManyViewsDrawingInBetween) {
    const TRect one(0, 0, 1, 1);
    TView first(one), stays(one), later(one);
    constexpr std::size_t kPassing = 5000;
    std::vector<std::unique_ptr<TView>> passing;
    passing.reserve(kPassing);
    // The views stay alive together, so each has an address of its own and counts as a separate
    // owner.
    for (std::size_t i = 0; i < kPassing; ++i) passing.push_back(std::make_unique<TView>(one));

    TScreenBuffer b = blank();
    const TRect all(0, 0, kW, kH);
    TDrawSurface(b, &first, {0, 0}, all).put(0, 0, 'a', kAttr);
    for (const auto& v : passing) TDrawSurface(b, v.get(), {0, 0}, all).put(1, 0, 'p', kAttr);
    // This takes the cell from the last passing view, leaving none of the 5000 as an owner when
    // the unseen ones are dropped.
    TDrawSurface(b, &stays, {0, 0}, all).put(1, 0, 's', kAttr);
    b.dropUnseenOwners();
    TDrawSurface(b, &later, {0, 0}, all).put(2, 0, 'l', kAttr);
    b.dropUnseenOwners();

    EXPECT_EQ(b.ownerAt(0, 0), &first);
    EXPECT_EQ(b.ownerAt(1, 0), &stays);
    EXPECT_EQ(b.ownerAt(2, 0), &later);
    EXPECT_EQ(b.ownerAt(3, 0), nullptr) << "a blank cell is nobody's";
    // The second buffer is drawn in reverse order and without the passing views, so equality must
    // rest on who owns each cell and not on the order in which owners were first met.
    TScreenBuffer same = blank();
    TDrawSurface(same, &later, {0, 0}, all).put(2, 0, 'l', kAttr);
    TDrawSurface(same, &stays, {0, 0}, all).put(1, 0, 's', kAttr);
    TDrawSurface(same, &first, {0, 0}, all).put(0, 0, 'a', kAttr);
    EXPECT_TRUE(b.samePicture(same));
    TDrawSurface(same, &stays, {0, 0}, all).put(0, 0, 'a', kAttr);
    EXPECT_FALSE(b.samePicture(same)) << "the same cell drawn by another view";
}
