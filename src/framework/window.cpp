/*
 * Draws the border of a window and turns clicks, keys and commands into moving, resizing, zooming
 * and closing it. The frame reads its owner's state, title, number and flags to draw itself. A
 * click on the close or zoom icon is posted as a command that carries the owner in infoPtr, and
 * the window's handleEvent acts on it later. Moving and growing by mouse go straight to the
 * owner's dragView. Zooming switches between the largest size and the bounds kept in zoomRect.
 */
#include "framework/window.h"

#include <algorithm>

#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

namespace {
// Box characters of code page 437.
constexpr std::uint8_t kSingle[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
// Both tables keep the order draw() indexes: 0 to 3 are the corners top left, top right, bottom
// left and bottom right, 4 is the horizontal line and 5 the vertical one.
constexpr std::uint8_t kDouble[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    // The far edges follow the owner's size, so the frame keeps covering the whole window;
    // opaque() depends on that.
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evMouseUp;
}

void TFrame::draw(TDrawSurface& s) {
    // Null when the owner is not a TWindow; then just the border is drawn.
    auto* w = dynamic_cast<TWindow*>(owner);
    bool active = owner && owner->getState(sfActive) && owner->getState(sfSelected);
    bool dragging = owner && owner->getState(sfDragging);
    // Palette entry 1 is the passive frame, 2 the active one and 3 both the icons and a frame
    // being dragged.
    std::uint8_t frameAttr = getColor(active && !dragging ? 2 : 1);
    std::uint8_t iconAttr = getColor(3);
    if (dragging) frameAttr = getColor(3);
    const std::uint8_t* box = active ? kDouble : kSingle;
    int w_ = size.x, h = size.y;
    for (int x = 1; x < w_ - 1; ++x) {
        s.put(x, 0, box[4], frameAttr);
        s.put(x, h - 1, box[4], frameAttr);
    }
    for (int y = 1; y < h - 1; ++y) {
        s.put(0, y, box[5], frameAttr);
        s.put(w_ - 1, y, box[5], frameAttr);
    }
    s.put(0, 0, box[0], frameAttr);
    s.put(w_ - 1, 0, box[1], frameAttr);
    s.put(0, h - 1, box[2], frameAttr);
    s.put(w_ - 1, h - 1, box[3], frameAttr);
    if (!w) return;
    // Title, centred.
    std::string title = w->title;
    // Ten columns are kept back for the corners, the icons and the blanks round the title. At
    // width 30 a title of 25 is cut to 20, takes 22 with its blanks and starts at column 4, so the
    // close icon's "]" at 4 and the zoom icon's "[" at 25 fall on blanks.
    int room = w_ - 10;
    if (room > 0 && !title.empty()) {
        if (int(title.size()) > room) title.resize(std::size_t(room));
        int len = int(title.size()) + 2;
        int x = (w_ - len) / 2;
        s.text(x, 0, " " + title + " ", frameAttr);
    }
    if (w->number != wnNoNumber && w->number < 10 && w_ > 12) {
        // At width 30 the digit stands at column 22 beside a zoom icon, which begins at 25, or at
        // column 26 without one.
        int x = w_ - 4 - ((w->flags & wfZoom) ? 4 : 0);
        s.put(x, 0, static_cast<std::uint8_t>('0' + w->number), frameAttr);
    }
    if (active) {
        if (w->flags & wfClose) {
            s.text(2, 0, "[", frameAttr);
            s.put(3, 0, 0xFE, iconAttr);
            s.text(4, 0, "]", frameAttr);
        }
        if (w->flags & wfZoom) {
            // Zoomed is judged by size alone, so a window dragged to its owner's full size shows
            // the double arrow too.
            bool zoomed = owner->owner && owner->size == owner->owner->size;
            s.text(w_ - 5, 0, "[", frameAttr);
            s.put(w_ - 4, 0, zoomed ? 0x12 : 0x18, iconAttr);
            s.text(w_ - 3, 0, "]", frameAttr);
        }
        if (w->flags & wfGrow) {
            s.put(w_ - 2, h - 1, 0xC4, iconAttr);
            s.put(w_ - 1, h - 1, 0xD9, iconAttr);
        }
    }
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    auto* w = dynamic_cast<TWindow*>(owner);
    if (!w || event.what != evMouseDown) return;
    TPoint p = makeLocal(event.mouse.where);
    bool active = owner->getState(sfActive) && owner->getState(sfSelected);
    if (p.y == 0) {
        // These are the three columns where draw() puts the close icon. The loop waits for the
        // button to go up, then the position is tested again, so letting go elsewhere cancels the
        // close.
        if (active && (w->flags & wfClose) && p.x >= 2 && p.x <= 4) {
            while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            }
            if (mouseInView(event.mouse.where) && makeLocal(event.mouse.where).x >= 2 &&
                makeLocal(event.mouse.where).x <= 4 && makeLocal(event.mouse.where).y == 0) {
                // Posted instead of calling close() directly, because close() may destroy the
                // window and this frame with it while the handler is still running.
                TEvent e = TEvent::command(cmClose, owner);
                putEvent(e);
            }
            clearEvent(event);
            return;
        }
        // A double click on the top row zooms at once; a single click must hit the icon, columns
        // 25 to 27 at width 30, and waits for the release.
        if (active && (w->flags & wfZoom) &&
            (event.mouse.doubleClick || (p.x >= size.x - 5 && p.x <= size.x - 3))) {
            if (!event.mouse.doubleClick)
                while (mouseEvent(event, evMouseMove | evMouseAuto)) {
                }
            TEvent e = TEvent::command(cmZoom, owner);
            putEvent(e);
            clearEvent(event);
            return;
        }
        // A press elsewhere on the top row moves the window, active or not. The window must itself
        // have an owner here, as that owner's extent limits the drag.
        if (w->flags & wfMove) {
            owner->dragView(event, dmDragMove | owner->dragMode, owner->owner->getExtent(), {16, 3},
                            owner->owner->size);
            clearEvent(event);
        }
    } else if (active && p.x >= size.x - 2 && p.y == size.y - 1 && (w->flags & wfGrow)) {
        TPoint min, max;
        // sizeLimits is virtual, so a derived window's limits hold for the mouse as they do for
        // cmResize.
        owner->sizeLimits(min, max);
        owner->dragView(event, dmDragGrow | owner->dragMode, owner->owner->getExtent(), min, max);
        clearEvent(event);
    }
}

TWindow::TWindow(const TRect& bounds, std::string aTitle, int aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(std::move(aTitle)) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // The group takes ownership of the frame; the member is just a pointer to it.
    frame = insert(std::make_unique<TFrame>(getExtent()));
}

bool TWindow::opaque() const {
    // The frame draws the border ring; inside it one opaque view must fill the rest.
    if (!frame || !frame->getState(sfVisible) || frame->getBounds() != getExtent()) return false;
    TRect inside = getExtent();
    inside.grow(-1, -1);
    // A window at most two cells wide or high is all border.
    if (inside.empty()) return true;
    // One view has to cover the inside alone: two opaque halves side by side still give false,
    // which costs extra drawing but leaves no gaps.
    return std::any_of(views_.begin(), views_.end(), [&](const auto& v) {
        return v->getState(sfVisible) && v->opaque() &&
               TRect(v->getBounds()).intersect(inside) == inside;
    });
}

TPalette TWindow::getPalette() const {
    return windowPalette(paletteKind);
}

void TWindow::close() {
    // A modal window is not destroyed here; its modal state ends with cmCancel.
    if (getState(sfModal)) {
        endModal(cmCancel);
        return;
    }
    // valid() can refuse the close. After destroy() no member may be touched.
    if (valid(cmClose) && owner) owner->destroy(this);
}

void TWindow::zoom() {
    if (!owner) return;
    TPoint min, max;
    sizeLimits(min, max);
    if (size != max) {
        // Saved just before growing, so the next zoom() at full size returns to these bounds.
        zoomRect = getBounds();
        changeBounds(TRect(0, 0, max.x, max.y));
    } else {
        changeBounds(zoomRect);
    }
}

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        // A null infoPtr addresses no particular window; the frame's own commands name theirs, so
        // other windows ignore them.
        bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
            case cmResize:
                if ((flags & (wfMove | wfGrow)) && forMe) {
                    TPoint min, max;
                    sizeLimits(min, max);
                    std::uint8_t mode = (flags & wfMove ? dmDragMove : 0) |
                                        (flags & wfGrow ? dmDragGrow : 0) | dragMode;
                    dragView(event, mode, owner->getExtent(), min, max);
                    clearEvent(event);
                }
                break;
            case cmClose:
                if ((flags & wfClose) && forMe) {
                    // Cleared first, since this window may be gone when close() returns.
                    clearEvent(event);
                    close();
                }
                break;
            case cmZoom:
                if ((flags & wfZoom) && forMe) {
                    zoom();
                    clearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbTab) {
        // The group has already seen the key, so a view inside that uses Tab itself and clears the
        // event keeps it.
        focusNext(false);
        clearEvent(event);
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbShiftTab) {
        focusNext(true);
        clearEvent(event);
    }
}

void TWindow::setState(std::uint16_t aFlags, bool enable) {
    TGroup::setState(aFlags, enable);
    // Selecting also activates, and TFrame needs both flags for its active look. The nested call
    // passes sfActive without sfSelected, so it goes no deeper.
    if (aFlags & sfSelected) setState(sfActive, enable);
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    // Replaces just the minimum; the maximum stays as the base worked it out.
    min = {16, 6};
}

}  // namespace framework
