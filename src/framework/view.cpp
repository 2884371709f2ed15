/*
 * Gives views their default behaviour: position, state, colours, focus, events and dragging. Much
 * of it climbs the owner chain, adding origins to get screen coordinates or mapping a colour
 * through one palette after another. Changes do not paint at once: drawView marks the area in the
 * application as dirty, and drawTo later paints the view, clipped, into the screen buffer.
 * Dragging runs its own loop that pulls events until the button is released or a key ends it.
 */
#include "framework/view.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

TView::TView(const TRect& bounds) {
    locate(bounds);
}

TView::~TView() = default;

void TView::draw(TDrawSurface& surface) {
    surface.fill(0, 0, size.x, size.y, ' ', getColor(1));
}

void TView::handleEvent(TEvent& event) {
    // A derived class that calls this first finds evNothing after a click that merely selected the
    // view; with ofFirstClick the same click also goes on to act.
    if (event.what == evMouseDown && (options & ofSelectable) && !getState(sfSelected) &&
        !getState(sfDisabled)) {
        select();
        if (!(options & ofFirstClick)) clearEvent(event);
    }
}

void TView::setState(std::uint16_t flags, bool enable) {
    std::uint16_t before = state;
    if (enable)
        state |= flags;
    else
        state &= static_cast<std::uint16_t>(~flags);
    // Flags that already stand as asked cause no focus broadcast and no redraw.
    if (before == state) return;
    if ((flags & sfFocused) && owner) {
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
    drawView();
}

bool TView::valid(std::uint16_t) {
    return true;
}

void TView::getData(std::span<std::uint8_t>) {}

void TView::setData(std::span<const std::uint8_t>) {}

std::uint16_t TView::getHelpCtx() {
    return getState(sfDragging) ? hcDragging : helpCtx;
}

void TView::changeBounds(const TRect& bounds) {
    locate(bounds);
}

// Works from the bounds and owner size remembered in growBase_ instead of the last result, so
// rounding and clamping do not add up. An owner that shrinks from 80 to 40 columns and grows back
// to 80 gives the view its old bounds again. The owner must already have its new size, since delta
// is taken off it to find the old one.
void TView::calcBounds(TRect& bounds, TPoint delta) {
    const TPoint ownerSize = owner ? owner->size : TPoint{0, 0};
    // If the view is not where the last call put it, it was moved by other means, and its present
    // bounds become the new base.
    if (!growBase_.set || getBounds() != growBase_.grownTo)
        growBase_ = {getBounds(), {}, {ownerSize.x - delta.x, ownerSize.y - delta.y}, true};
    bounds = growBase_.bounds;
    const TPoint from = growBase_.ownerSize;
    auto grow = [&](int& v, int s, int d) {
        if (growMode & gfGrowRel) {
            // Rounded to the nearest also left of or above the owner, where
            // division alone would round towards zero.
            const int old = s - d;
            // An owner that had no size gives no proportion to keep, so the edge stays.
            if (old > 0) {
                // Edge 20 in an owner growing from 80 to 100 gives 2040 / 80 = 25. Edge -3 gives
                // -260 / 80 = -3 with remainder -20, and is lowered to -4.
                const int n = v * s + old / 2;
                v = n / old - (n % old < 0 ? 1 : 0);
            }
        } else {
            v += d;
        }
    };
    // From here on delta is the whole change since the base was taken, not the last step.
    delta = {ownerSize.x - from.x, ownerSize.y - from.y};
    if (growMode & gfGrowLoX) grow(bounds.a.x, ownerSize.x, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, ownerSize.x, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, ownerSize.y, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, ownerSize.y, delta.y);
    // Only a size that follows the owner's is held to the limits: a view of
    // fixed size (a dialog, a menu box) keeps it, clipped, while the owner is
    // smaller, and is whole again when the owner grows back.
    TPoint min, max;
    sizeLimits(min, max);
    if (growMode & (gfGrowLoX | gfGrowHiX))
        bounds.b.x = bounds.a.x + std::clamp(bounds.width(), min.x, std::max(min.x, max.x));
    if (growMode & (gfGrowLoY | gfGrowHiY))
        bounds.b.y = bounds.a.y + std::clamp(bounds.height(), min.y, std::max(min.y, max.y));
    // The next call compares this with the actual bounds, so the caller has to apply the result
    // for the base to last.
    growBase_.grownTo = bounds;
}

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = owner ? owner->size : TPoint{10000, 10000};
}

std::uint16_t TView::execute() {
    return cmCancel;
}

// Hands the command to the top-most modal view. Does nothing when that is this view, which would
// otherwise call itself without end; a view that runs modally needs its own version.
void TView::endModal(std::uint16_t command) {
    if (TProgram* app = program())
        if (TView* top = app->topModal(); top && top != this) top->endModal(command);
}

TRect TView::getBounds() const {
    return TRect(origin, origin + size);
}

TRect TView::getExtent() const {
    return TRect(0, 0, size.x, size.y);
}

// Both the old and the new area are marked, or the view would leave its picture behind. Negative
// sizes become 0.
void TView::locate(TRect bounds) {
    drawView();  // where it was
    origin = bounds.a;
    size = {std::max(0, bounds.width()), std::max(0, bounds.height())};
    drawView();
}

void TView::moveTo(int x, int y) {
    locate(TRect(x, y, x + size.x, y + size.y));
}

void TView::growTo(int x, int y) {
    locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y));
}

// The view's own origin is added too: in a view at (2, 1) inside a window at (10, 5) that lies at
// the screen's origin, local (3, 0) becomes (15, 6).
TPoint TView::makeGlobal(TPoint local) const {
    for (const TView* v = this; v; v = v->owner) local = local + v->origin;
    return local;
}

TPoint TView::makeLocal(TPoint global) const {
    for (const TView* v = this; v; v = v->owner) global = global - v->origin;
    return global;
}

bool TView::mouseInView(TPoint global) const {
    return getExtent().contains(makeLocal(global));
}

bool TView::containsMouse(const TEvent& event) const {
    return getState(sfVisible) && mouseInView(event.mouse.where);
}

void TView::show() {
    if (!getState(sfVisible)) setState(sfVisible, true);
}

void TView::hide() {
    if (getState(sfVisible)) setState(sfVisible, false);
}

void TView::select() {
    if (!(options & ofSelectable) || !owner) return;
    if (options & ofTopSelect) owner->makeLast(this);
    owner->setCurrent(this);
}

// Works from the outermost owner inwards. The view that is current in the owner is asked through
// valid and may refuse, in which case it stays current and the result is false.
bool TView::focus() {
    if (!owner) return true;
    if (!owner->focus()) return false;
    if (owner->current == this) return true;
    if (owner->current && !owner->current->valid(cmReleasedFocus)) return false;
    select();
    return true;
}

void TView::setCursor(int x, int y) {
    cursor = {x, y};
    drawView();
}

// Indexes count from 1, and a view with an empty palette passes the index on unchanged. The scroll
// bar's thumb, index 3, becomes 5 in its own palette, then the fifth entry of the next palette up;
// what the last one yields is the screen attribute.
std::uint8_t TView::getColor(std::uint8_t index) const {
    for (const TView* v = this; v; v = v->owner) {
        TPalette p = v->getPalette();
        if (p.empty()) continue;
        if (index == 0 || index > p.size()) return 0xCF;  // an index the palette lacks
        index = p[index - 1];
    }
    return index;
}

void TView::getEvent(TEvent& event) {
    if (owner)
        owner->getEvent(event);
    else if (TProgram* app = program())
        app->getEvent(event);
    else
        event.what = evNothing;
}

void TView::putEvent(const TEvent& event) {
    if (TProgram* app = program()) app->putEvent(event);
}

// Leaves the view's address in the event, which is how message can tell its caller who handled it.
void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

// Drops events outside the mask while it waits. False means the button was released, so callers
// use it as the condition of their drag loop.
bool TView::mouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        getEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
    } while (event.what != evKeyDown);
}

// Without an application every command counts as enabled.
bool TView::commandEnabled(std::uint16_t command) {
    TProgram* app = TProgram::application;
    return !app || app->commandEnabled(command);
}

void TView::enableCommand(std::uint16_t command) {
    if (TProgram* app = TProgram::application) app->enableCommand(command);
}

void TView::disableCommand(std::uint16_t command) {
    if (TProgram* app = TProgram::application) app->disableCommand(command);
}

TRect TView::paintedArea() const {
    // Always with the shadow: a view that just lost its shadow still has it on screen.
    return TRect(origin, origin + size + kShadowSize);
}

// Visibility is not tested here, because a view that was just hidden needs its area drawn afresh.
void TView::drawView() const {
    TProgram* app = TProgram::application;
    if (!app) return;
    if (this == app) {
        app->invalidate(getExtent());
        return;
    }
    // Nothing shows of a view outside the application's tree; inserting it
    // repaints where it goes.
    TRect area = paintedArea();
    // At each step the area is clipped to the owner and then moved into the coordinates of that
    // owner's owner. If the chain ends without meeting the application, g is null and nothing is
    // marked.
    const TGroup* g = owner;
    for (; g && g != app; g = g->owner) {
        area.intersect(g->getExtent());
        area.move(g->origin.x, g->origin.y);
    }
    if (g == app) app->invalidate(area);
}

TProgram* TView::program() const {
    return TProgram::application;
}

void TView::drawTo(TScreenBuffer& screen, TPoint ownerOrigin, TRect clip) {
    if (!getState(sfVisible)) return;
    TPoint at = ownerOrigin + origin;
    TRect mine(at, at + size);
    mine.intersect(clip);
    // The surface starts at the unclipped corner, so draw can use the view's own coordinates even
    // when part of it is cut off.
    TDrawSurface surface(screen, this, at, mine);
    if (!mine.empty()) draw(surface);
    // The shadow lies outside the view's bounds, so it gets the owner's clip and is drawn even
    // where the view itself is clipped away.
    if (getState(sfShadow)) drawShadow(screen, at, clip);
}

void TView::drawShadow(TScreenBuffer& screen, TPoint at, TRect clip) {
    // Two columns to the right and one row below, darkened in place.
    TDrawSurface s(screen, nullptr, at, clip);
    // For a view of 10 by 4 this darkens columns 10 and 11 in rows 1 to 4; the loop below adds
    // columns 2 to 9 of row 4, so no cell is darkened twice.
    for (int y = 1; y <= size.y; ++y) {
        s.recolor(size.x, y, 0x08);
        s.recolor(size.x + 1, y, 0x08);
    }
    for (int x = 2; x < size.x; ++x) s.recolor(x, size.y, 0x08);
}

// The bounds that a drag may give a view.
struct TView::DragRules {
    std::uint8_t mode;
    TRect limits;
    TPoint minSize, maxSize;

    // A wanted origin and size, kept within the limits; `current` is the view's
    // size as it stands.
    TRect bounds(TPoint o, TPoint s, TPoint current) const {
        if (mode & dmLimitLoX) o.x = std::max(o.x, limits.a.x);
        if (mode & dmLimitLoY) o.y = std::max(o.y, limits.a.y);
        // Applied after the low limit, so it wins when the view is larger than the limits: 100
        // columns within 0 to 80 are put at -20.
        if (mode & dmLimitHiX) o.x = std::min(o.x, limits.b.x - current.x);
        if (mode & dmLimitHiY) o.y = std::min(o.y, limits.b.y - current.y);
        // Keep at least a corner of the view reachable.
        o.x = std::clamp(o.x, limits.a.x - current.x + 1, limits.b.x - 1);
        // Unlike the columns, the top row may not leave the limits upwards, whatever the mode. A
        // view 20 wide within 0 to 80 may lie anywhere from column -19 to 79.
        o.y = std::clamp(o.y, limits.a.y, limits.b.y - 1);
        s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
        s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
        return TRect(o, o + s);
    }
};

namespace {

// Moves the origin, or with Shift the size, as a key of keyboard move mode
// asks; false for any other key.
bool KeyMove(std::uint16_t key, bool shift, const TRect& limits, TPoint& o, TPoint& s) {
    switch (key) {
        case kbLeft:
            (shift ? s.x : o.x) -= 1;
            return true;
        case kbRight:
            (shift ? s.x : o.x) += 1;
            return true;
        case kbUp:
            (shift ? s.y : o.y) -= 1;
            return true;
        case kbDown:
            (shift ? s.y : o.y) += 1;
            return true;
        // Home, End, PgUp and PgDn move the view to an edge of the limits, with or without Shift.
        case kbHome:
            o.x = limits.a.x;
            return true;
        case kbEnd:
            o.x = limits.b.x - s.x;
            return true;
        case kbPgUp:
            o.y = limits.a.y;
            return true;
        case kbPgDn:
            o.y = limits.b.y - s.y;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Returns when the drag is over, and the kind of event passed in decides between mouse and keys.
// While sfDragging is set, getHelpCtx answers hcDragging.
void TView::dragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize,
                     TPoint maxSize) {
    const DragRules rules{mode, limits, minSize, maxSize};
    setState(sfDragging, true);
    if (event.what == evMouseDown)
        dragByMouse(event, rules);
    else
        dragByKeys(event, rules);
    setState(sfDragging, false);
    clearEvent(event);
}

// Until the button is released: the grabbed point follows the mouse when
// moving, the far corner keeps its distance to it when resizing.
void TView::dragByMouse(TEvent& event, const DragRules& rules) {
    if (rules.mode & dmDragMove) {
        // Where in the view the mouse took hold. Held at (5, 0), a pointer at (25, 3) in the owner
        // puts the origin at (20, 3).
        TPoint grab = makeLocal(event.mouse.where);
        while (mouseEvent(event, evMouseMove)) {
            // Bounds are in the owner's coordinates, which stay put while the view moves under the
            // pointer.
            TPoint p = owner ? owner->makeLocal(event.mouse.where) : event.mouse.where;
            changeBounds(rules.bounds(p - grab, size, size));
        }
    } else {
        // Pressing cell (19, 9) of a 20 by 10 view gives (1, 1), so the size does not jump when
        // the drag begins.
        TPoint fromCorner = size - makeLocal(event.mouse.where);
        while (mouseEvent(event, evMouseMove)) {
            TPoint p = owner ? owner->makeLocal(event.mouse.where) : event.mouse.where;
            changeBounds(rules.bounds(origin, p - origin + fromCorner, size));
        }
    }
}

// Keyboard move mode, until Enter keeps the bounds or Esc puts them back.
void TView::dragByKeys(TEvent& event, const DragRules& rules) {
    const TRect saved = getBounds();
    for (;;) {
        TProgram* app = program();
        if (app) app->updateStatus();
        keyEvent(event);
        // Read anew for each key, so the next step starts from the bounds as limited, not as
        // wanted.
        TPoint o = origin, s = size;
        // Shift as the key came, or as held where the terminal can tell.
        std::uint8_t held = event.keyDown.modifiers | (app ? app->shiftState() : 0);
        bool shift = held & (kbLeftShift | kbRightShift);
        if (event.keyDown.keyCode == kbEnter) return;
        if (event.keyDown.keyCode == kbEsc) {
            changeBounds(saved);
            return;
        }
        if (!KeyMove(event.keyDown.keyCode, shift, rules.limits, o, s)) continue;
        // A key that asks for something the mode does not allow has that part undone here.
        if (!(rules.mode & dmDragGrow)) s = size;
        if (!(rules.mode & dmDragMove)) o = origin;
        changeBounds(rules.bounds(o, s, size));
    }
}

TView* TView::nextView() const {
    if (!owner) return nullptr;
    return owner->viewAfter(this);
}

TView* TView::prevView() const {
    if (!owner) return nullptr;
    return owner->viewBefore(this);
}

// Delivers the event at once and returns after it is handled. The result is the infoPtr left by
// the view that cleared the event, or null if none did, so it can serve as a question to the
// receiver.
void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent e;
    e.what = what;
    e.message = {command, infoPtr};
    receiver->handleEvent(e);
    return e.what == evNothing ? e.message.infoPtr : nullptr;
}

}  // namespace framework
