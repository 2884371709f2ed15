/*
 * Keeps the shown position, delta, in step with the scroll bars, or on its own along an axis that
 * has no bar. Wheel turns and calls to scrollTo move the bars first; their broadcast comes back
 * through handleEvent to scrollDraw, which copies the values into delta and marks the view for
 * redrawing.
 */
#include "framework/scroller.h"

#include <algorithm>

namespace framework {

namespace {
// Normal and selected text: window entries 6 and 7.
constexpr std::uint8_t kScrollerPalette[] = {6, 7};
constexpr int kWheelLines = 3;
}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* h, TScrollBar* v)
    : TView(bounds), hScrollBar(h), vScrollBar(v) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
}

TPalette TScroller::getPalette() const {
    return kScrollerPalette;
}

void TScroller::setLimit(int x, int y) {
    limit = {std::max(0, x), std::max(0, y)};
    // A limit of 100 in a view 30 wide gives a range of 0 to 70 and a page of 29, so one column
    // stays in sight from page to page.
    if (hScrollBar)
        hScrollBar->setParams(hScrollBar->value, 0, limit.x - size.x, std::max(1, size.x - 1), 1);
    if (vScrollBar)
        vScrollBar->setParams(vScrollBar->value, 0, limit.y - size.y, std::max(1, size.y - 1), 1);
    scrollDraw();
}

void TScroller::scrollTo(int x, int y) {
    if (hScrollBar) hScrollBar->setValue(x);
    if (vScrollBar) vScrollBar->setValue(y);
    // Without a bar there is nothing else to hold the position within the limit.
    if (!hScrollBar) delta.x = std::clamp(x, 0, std::max(0, limit.x - size.x));
    if (!vScrollBar) delta.y = std::clamp(y, 0, std::max(0, limit.y - size.y));
    scrollDraw();
    drawView();
}

void TScroller::scrollDraw() {
    TPoint d{hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y};
    // The bar's broadcast may already have brought delta up to date, so a second call ends here.
    if (d == delta) return;
    delta = d;
    drawView();
}

void TScroller::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    // The ranges depend on the view's size, so the same limit has to be applied again.
    setLimit(limit.x, limit.y);
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        scrollDraw();
    } else if (event.what == evMouseWheel && event.mouse.wheel != WheelDir::None) {
        int d = event.mouse.wheel == WheelDir::Up ? -kWheelLines : kWheelLines;
        scrollTo(delta.x, delta.y + d);
        clearEvent(event);
    }
}

}  // namespace framework
