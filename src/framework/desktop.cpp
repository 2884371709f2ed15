/*
 * Keeps the windows above a patterned background and arranges them. The order of views_ is the
 * drawing order, bottom first, so switching windows, tiling and cascading all work from positions
 * in that list. The group owns the views through unique_ptr; background and the window lists built
 * here are plain pointers that own nothing. Commands go to the group first, and the desktop acts
 * only on what is left.
 */
#include "framework/desktop.h"

#include <cmath>

#include "framework/window.h"

namespace framework {

namespace {
constexpr std::uint8_t kBackgroundPalette[] = {1};

bool isTileable(TView* v) {
    return (v->options & ofTileable) && v->getState(sfVisible);
}
}  // namespace

TBackground::TBackground(const TRect& bounds, std::uint8_t pattern)
    : TView(bounds), pattern_(pattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw(TDrawSurface& s) {
    s.fill(0, 0, size.x, size.y, pattern_, getColor(1));
}

TPalette TBackground::getPalette() const {
    return kBackgroundPalette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    // Inserted first, so that it lies beneath every window added later.
    background = insert(std::make_unique<TBackground>(getExtent(), 0xB0));
}

std::uint16_t TDeskTop::getHelpCtx() {
    // The background has no help of its own, so with no window current the desktop's context
    // applies.
    if (current && current != background) return TGroup::getHelpCtx();
    return helpCtx;
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmNext:
            selectNextWindow(false);
            clearEvent(event);
            break;
        case cmPrev:
            selectNextWindow(true);
            clearEvent(event);
            break;
        default:
            break;
    }
}

void TDeskTop::selectNextWindow(bool backwards) {
    // Windows sit in drawing order; the current one is on top.
    std::vector<TView*> windows;
    for (auto& v : views_)
        if (v.get() != background && (v->options & ofSelectable) && v->getState(sfVisible))
            windows.push_back(v.get());
    // With one window there is nothing to switch to, and the index size() - 2 below needs at least
    // two.
    if (windows.size() < 2) return;
    if (backwards) {
        // The bottom-most comes to the top.
        windows.front()->select();
    } else {
        // The top-most goes to the bottom; the one below it becomes current.
        TView* top = windows.back();
        auto it = std::find_if(views_.begin(), views_.end(),
                               [&](const auto& p) { return p.get() == top; });
        // Ownership is taken out before the erase, which would otherwise destroy the window. The
        // erase invalidates iterators, so the background is looked up afterwards.
        auto owned = std::move(*it);
        views_.erase(it);
        auto at = std::find_if(views_.begin(), views_.end(),
                               [&](const auto& p) { return p.get() == background; });
        // Just above the background, so that the window is not hidden by it. Background, A, B, C
        // becomes background, C, A, B, and then B is selected.
        views_.insert(at == views_.end() ? views_.begin() : at + 1, std::move(owned));
        windows[windows.size() - 2]->select();
        drawView();
    }
}

void TDeskTop::changeBounds(const TRect& bounds) {
    // The group must take its new size first, as the centring uses it: a view 40 wide on a desktop
    // 80 wide goes to x 20. A view larger than the desktop starts at 0.
    TGroup::changeBounds(bounds);
    // Centred views stay centred.
    for (auto& v : views_) {
        TPoint o = v->origin;
        if (v->options & ofCenterX) o.x = std::max(0, (size.x - v->size.x) / 2);
        if (v->options & ofCenterY) o.y = std::max(0, (size.y - v->size.y) / 2);
        if (o != v->origin) v->moveTo(o.x, o.y);
    }
}

void TDeskTop::tile(const TRect& area) {
    std::vector<TView*> list;
    for (auto& v : views_)
        if (isTileable(v.get())) list.push_back(v.get());
    int n = int(list.size());
    if (n == 0) return;
    // As square a grid as the count allows; columns first.
    int cols = int(std::ceil(std::sqrt(double(n))));
    int rows = (n + cols - 1) / cols;
    int w = area.width(), h = area.height();
    int i = 0;
    for (int c = 0; c < cols && i < n; ++c) {
        // Shares the remaining windows among the remaining columns, rounding up. Five windows give
        // 3 columns with 2, 2 and 1 windows.
        int inCol = (n - i + (cols - c) - 1) / (cols - c);
        if (inCol > rows) inCol = rows;
        for (int r = 0; r < inCol; ++r, ++i) {
            // Each edge is computed from the whole area, so neighbours meet without gaps: a width
            // of 80 in 3 columns splits at 26 and 53.
            TRect rc(area.a.x + w * c / cols, area.a.y + h * r / inCol,
                     area.a.x + w * (c + 1) / cols, area.a.y + h * (r + 1) / inCol);
            // Counts from the end of the list, so the top window gets the first cell.
            list[std::size_t(n - 1 - i)]->changeBounds(rc);
        }
    }
}

void TDeskTop::cascade(const TRect& area) {
    std::vector<TView*> list;
    for (auto& v : views_)
        if (isTileable(v.get())) list.push_back(v.get());
    int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        TRect r = area;
        r.a.x += i;
        r.a.y += i;
        // Windows that would get too small share a 16 by 6 place in the lower right corner. In an
        // area of 80 by 23 this begins with i = 18, where only 5 rows would be left.
        if (r.width() < 16 || r.height() < 6) r.a = {area.b.x - 16, area.b.y - 6};
        list[std::size_t(i)]->changeBounds(r);
    }
}

}  // namespace framework
