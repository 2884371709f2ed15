/*
 * Shows items in columns and keeps the focused one in view. Items run down a column before the
 * next column begins, starting at topItem. Keys, the wheel, the mouse and the scroll bars all move
 * the focus through focusItem, which clamps the index, scrolls topItem and writes the index back
 * to the bars. The bars therefore hold the focused item, not the first visible one, and updateBars
 * must run whenever the range or the size changes.
 */
#include "framework/list_viewer.h"

#include <algorithm>
#include <optional>

#include "framework/group.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

namespace {
// Normal, inactive, focused, selected, divider: dialog entries 26..29.
constexpr std::uint8_t kListPalette[] = {26, 26, 27, 28, 29};
enum : std::uint8_t { cNormal = 1, cInactive, cFocused, cSelected, cDivider };
constexpr std::uint8_t kDivider = 0xB3;
constexpr int kWheelItems = 3;
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* h, TScrollBar* v)
    : TView(bounds), hScrollBar(h), vScrollBar(v), numCols(std::max(1, aNumCols)) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast | evMouseWheel;
    updateBars();
}

TPalette TListViewer::getPalette() const {
    return kListPalette;
}

std::string TListViewer::getText(int, int) {
    return {};
}

// Both bars count items. They differ in the last step: one item for the vertical bar, rows()
// items, a whole column, for the horizontal one.
void TListViewer::updateBars() {
    int page = rows() * numCols;
    if (vScrollBar) vScrollBar->setParams(focused, 0, range - 1, page, 1);
    if (hScrollBar) hScrollBar->setParams(focused, 0, range - 1, page, rows());
}

// The order matters: focused is clamped first because it is the upper limit for topItem, and the
// bars get their new limits before focusItem writes a value to them. Shrinking from 10 items to 4
// with item 7 focused leaves item 3 focused.
void TListViewer::setRange(int count) {
    range = std::max(0, count);
    focused = std::clamp(focused, 0, std::max(0, range - 1));
    topItem = std::clamp(topItem, 0, focused);
    updateBars();
    focusItem(focused);
}

void TListViewer::focusItem(int item) {
    item = std::clamp(item, 0, std::max(0, range - 1));
    focused = item;
    int page = rows() * numCols;
    // Scrolls no further than needed. One column of 5 rows at topItem 0 shows item 7 with topItem
    // 3. Several columns scroll by whole columns: with 2 columns of 5 rows, item 12 gives 12 - 2 -
    // 5 = 5, so it lands in the last column.
    if (item < topItem)
        topItem = numCols == 1 ? item : item - item % rows();
    else if (item >= topItem + page)
        topItem = numCols == 1 ? item - rows() + 1 : item - item % rows() - rows() * (numCols - 1);
    topItem = std::max(0, topItem);
    // focused is already set, so a change broadcast for this value finds the two equal in
    // handleEvent and goes no further.
    if (vScrollBar) vScrollBar->setValue(item);
    if (hScrollBar) hScrollBar->setValue(item);
    drawView();
}

// The index is not sent: the receiver gets the list itself and can read focused from it.
void TListViewer::selectItem(int) {
    message(owner, evBroadcast, cmListItemSelected, this);
}

int TListViewer::itemAt(TPoint p) const {
    if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return -1;
    // The last column also owns the cells left over by the division: with width 20 and 3 columns
    // of 6, x = 19 gives 3 and is cut to 2.
    int column = std::min(numCols - 1, p.x / columnWidth());
    int item = topItem + column * rows() + p.y;
    return item < range ? item : -1;
}

void TListViewer::draw(TDrawSurface& s) {
    bool active = getState(sfFocused);
    std::uint8_t normal = getColor(active ? cNormal : cInactive);
    std::uint8_t divider = getColor(cDivider);
    s.fill(0, 0, size.x, size.y, ' ', normal);
    int cw = columnWidth();
    for (int c = 0; c < numCols; ++c) {
        int x = c * cw;
        // The last column has no divider and takes the remaining width; the others give up one
        // cell to it.
        int w = c == numCols - 1 ? size.x - x : cw - 1;
        for (int y = 0; y < size.y; ++y) {
            int item = topItem + c * rows() + y;
            if (c < numCols - 1) s.put(x + cw - 1, y, kDivider, divider);
            // Skipped only after the divider is drawn, so the line also runs past the end of the
            // list.
            if (item >= range) continue;
            std::uint8_t attr = normal;
            if (active && item == focused)
                attr = getColor(cFocused);
            else if (isSelected(item))
                attr = getColor(cSelected);
            s.fill(x, y, w, 1, ' ', attr);
            s.text(x + 1, y, getText(item, w - 1), attr, w - 1);
        }
    }
    if (range == 0) s.text(1, 0, "<empty>", normal, size.x - 1);
}

void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    // The page size follows from the view size, and a smaller view may have to scroll to show the
    // focused item again.
    updateBars();
    focusItem(focused);
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown:
            mouseDown(event);
            break;
        case evMouseWheel:
            if (event.mouse.wheel != WheelDir::None && range > 0) {
                focusItem(focused +
                          (event.mouse.wheel == WheelDir::Up ? -kWheelItems : kWheelItems));
                clearEvent(event);
            }
            break;
        case evKeyDown:
            if (getState(sfFocused) && range != 0) keyDown(event);
            break;
        case evBroadcast:
            if (event.message.command == cmScrollBarChanged && event.message.infoPtr &&
                (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
                // The cast relies on the test above: infoPtr is one of this list's own bars.
                auto* bar = static_cast<TScrollBar*>(event.message.infoPtr);
                if (bar->value != focused) focusItem(bar->value);
            }
            break;
        default:
            break;
    }
}

// A double click on the focused item selects it; otherwise the focus follows
// the held button, scrolling while it is held above or below the list.
void TListViewer::mouseDown(TEvent& event) {
    int down = itemAt(makeLocal(event.mouse.where));
    if (event.mouse.doubleClick && down >= 0 && down == focused) {
        selectItem(focused);
        clearEvent(event);
        return;
    }
    if (down >= 0) focusItem(down);
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint p = makeLocal(event.mouse.where);
        // Only the repeat events scroll outside the list, so moving the mouse there does not speed
        // it up.
        if (p.y < 0 && event.what == evMouseAuto)
            focusItem(focused - 1);
        else if (p.y >= size.y && event.what == evMouseAuto)
            focusItem(focused + 1);
        else if (int at = itemAt(p); at >= 0)
            focusItem(at);
    }
    clearEvent(event);
}

void TListViewer::keyDown(TEvent& event) {
    if (std::optional<int> to = keyTarget(event.keyDown.keyCode)) {
        focusItem(*to);
        clearEvent(event);
    } else if (event.keyDown.charCode() == ' ') {
        selectItem(focused);
        clearEvent(event);
    }
}

// Targets may lie outside the list, as -1 for Up on item 0; focusItem clamps them. Left and Right
// give nothing in a single column, which leaves the event uncleared. Home and End stay within the
// visible page, while Ctrl+PgUp and Ctrl+PgDn go to the ends of the list.
std::optional<int> TListViewer::keyTarget(std::uint16_t keyCode) const {
    const int page = rows() * numCols;
    switch (keyCode) {
        case kbUp:
            return focused - 1;
        case kbDown:
            return focused + 1;
        case kbLeft:
            if (numCols > 1) return focused - rows();
            return std::nullopt;
        case kbRight:
            if (numCols > 1) return focused + rows();
            return std::nullopt;
        case kbPgUp:
            return focused - page;
        case kbPgDn:
            return focused + page;
        case kbHome:
            return topItem;
        case kbEnd:
            return topItem + page - 1;
        case kbCtrlPgUp:
            return 0;
        case kbCtrlPgDn:
            return range - 1;
        default:
            return std::nullopt;
    }
}

}  // namespace framework
