#include "framework/screen_compositor.h"

#include <cassert>

#include "framework/group.h"

namespace framework {

namespace {
// Past this many separate areas to draw, one around them all costs less to track.
constexpr std::size_t kMaxDirtyAreas = 8;
}  // namespace

TScreenCompositor::TScreenCompositor(int width, int height) {
    resize(width, height);
}

void TScreenCompositor::resize(int width, int height) {
    screen_.resize(width, height);
    invalidateAll();
}

void TScreenCompositor::invalidate(TRect area) {
    area.intersect(TRect(0, 0, screen_.width(), screen_.height()));
    if (area.empty()) return;
    // Areas that overlap become one, so that no cell is drawn twice.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        TRect common = *it;
        if (common.intersect(area).empty()) {
            ++it;
            continue;
        }
        area.unite(*it);
        dirty_.erase(it);
        it = dirty_.begin();
    }
    dirty_.push_back(area);
    if (dirty_.size() <= kMaxDirtyAreas) return;
    for (const TRect& r : dirty_) area.unite(r);
    dirty_.assign(1, area);
}

TScreenBuffer TScreenCompositor::paintWhole(TView& root) const {
    TScreenBuffer whole;
    whole.resize(screen_.width(), screen_.height());
    whole.setSkipCovered(false);
    root.drawTo(whole, {0, 0}, root.getExtent());
    return whole;
}

void TScreenCompositor::flush(TView& root, platform::Terminal& terminal) {
    if (dirty_.empty()) return;
    // Views asking to be drawn while they draw are drawn at the next flush.
    std::vector<TRect> areas;
    areas.swap(dirty_);
    screen_.dropUnseenOwners();
    for (const TRect& area : areas) {
        screen_.clear(area);
        root.drawTo(screen_, {0, 0}, area);
    }
    assert(paintWhole(root).samePicture(screen_));
    // The cursor belongs to the focused view at the end of the chain, when visible there.
    TView* v = &root;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->current) break;
        v = g->current;
    }
    int cx = 0, cy = 0;
    bool visible = false;
    if (v && v->getState(sfCursorVis) && v->getState(sfFocused)) {
        TPoint at = v->makeGlobal(v->cursor);
        if (screen_.ownerAt(at.x, at.y) == v) {
            cx = at.x, cy = at.y;
            visible = true;
        }
    }
    terminal.flush(screen_.cells(), cx, cy, visible);
}

}  // namespace framework
