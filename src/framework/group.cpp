/*
 * Passes events, drawing, state changes and data on to an owned list of subviews. Keys and
 * commands go round in three passes, broadcasts to the whole list, mouse events to the top-most
 * view hit. The pointer current refers into that list without owning, so remove and setCurrent
 * keep it in step. The modal loop in execute runs until endModal sets endState and valid agrees;
 * execView runs another view's loop inside this group and then restores options and current view.
 */
#include "framework/group.h"

#include <algorithm>

#include "framework/program.h"

namespace framework {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    current = nullptr;
    // Later views may refer to earlier ones (labels to their links): dispose from the top.
    while (!views_.empty()) views_.pop_back();
}

TView* TGroup::insert(std::unique_ptr<TView> view) {
    TView* raw = view.get();
    raw->owner = this;
    views_.push_back(std::move(view));
    // Centred, but a view larger than the group keeps its top-left corner in sight.
    if ((raw->options & ofCenterX) && size.x > 0)
        raw->origin.x = std::max(0, (size.x - raw->size.x) / 2);
    // A 10-row view in a 25-row group starts at row 7. While the group has no height yet, the
    // origin stays as it was.
    if ((raw->options & ofCenterY) && size.y > 0)
        raw->origin.y = std::max(0, (size.y - raw->size.y) / 2);
    // setState passes on changes only, so a view that arrives later has to be given the states the
    // group already has.
    if (getState(sfExposed)) raw->setState(sfExposed, true);
    if (getState(sfActive)) raw->setState(sfActive, true);
    raw->drawView();  // nothing else of the group changes
    return raw;
}

// Returns null for a view that is not in this group; otherwise the caller owns the result, and
// dropping it frees the view.
std::unique_ptr<TView> TGroup::remove(TView* view) {
    auto it =
        std::find_if(views_.begin(), views_.end(), [&](const auto& p) { return p.get() == view; });
    if (it == views_.end()) return nullptr;
    bool wasCurrent = current == view;
    if (wasCurrent) {
        view->setState(sfSelected | sfFocused, false);
        current = nullptr;
    }
    view->drawView();  // where it was, while it still has a place on the screen
    std::unique_ptr<TView> out = std::move(*it);
    // Erased before a successor is looked for, so the view cannot be chosen to follow itself.
    views_.erase(it);
    out->owner = nullptr;
    if (wasCurrent) {
        // The top-most selectable view below takes over.
        for (auto r = views_.rbegin(); r != views_.rend(); ++r)
            if (((*r)->options & ofSelectable) && (*r)->getState(sfVisible)) {
                setCurrent(r->get());
                break;
            }
    }
    return out;
}

// Without a program to take it, the view is freed on return, so nothing may use it after this
// call.
void TGroup::destroy(TView* view) {
    auto owned = remove(view);
    if (!owned) return;
    if (TProgram* app = program()) app->dispose(std::move(owned));
}

TView* TGroup::viewAfter(const TView* v) const {
    if (views_.empty()) return nullptr;
    for (std::size_t i = 0; i < views_.size(); ++i)
        if (views_[i].get() == v) return views_[(i + 1) % views_.size()].get();
    return views_.front().get();
}

// Wraps round, and an unknown or null view gives the last one. Adding the size first keeps the
// unsigned index from falling below zero: with 3 views, index 0 gives (0 + 3 - 1) % 3 = 2.
TView* TGroup::viewBefore(const TView* v) const {
    if (views_.empty()) return nullptr;
    for (std::size_t i = 0; i < views_.size(); ++i)
        if (views_[i].get() == v) return views_[(i + views_.size() - 1) % views_.size()].get();
    return views_.back().get();
}

// One list serves all orders, so this also changes the focus order and the layout of the data
// record; current stays the same.
void TGroup::makeLast(TView* view) {
    auto it =
        std::find_if(views_.begin(), views_.end(), [&](const auto& p) { return p.get() == view; });
    if (it == views_.end() || it + 1 == views_.end()) return;
    auto owned = std::move(*it);
    views_.erase(it);
    views_.push_back(std::move(owned));
    drawView();
}

void TGroup::forEach(const std::function<void(TView*)>& f) const {
    // A copy, so that f may insert or remove views.
    std::vector<TView*> list;
    // Views that f inserts are not visited, while removed ones still are, so they must stay
    // allocated until the loop ends.
    for (auto& v : views_) list.push_back(v.get());
    for (TView* v : list) f(v);
}

TView* TGroup::firstThat(const std::function<bool(TView*)>& f) const {
    for (auto& v : views_)
        if (f(v.get())) return v.get();
    return nullptr;
}

// Disabled views are found too: one on top hides those below it from the mouse, and deliver then
// drops the event.
TView* TGroup::viewAt(TPoint global) const {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if ((*it)->getState(sfVisible) && (*it)->mouseInView(global)) return it->get();
    return nullptr;
}

// The old view loses focus before selection, and the new one gains selection before focus, so the
// two never hold the focus together. Null leaves the group without a current view.
void TGroup::setCurrent(TView* view) {
    if (current == view) return;
    TView* old = current;
    if (old) {
        if (getState(sfFocused)) old->setState(sfFocused, false);
        old->setState(sfSelected, false);
    }
    current = view;
    if (view) {
        view->setState(sfSelected, true);
        if (getState(sfFocused)) view->setState(sfFocused, true);
    }
    drawView();
}

void TGroup::selectNext(bool backwards) {
    if (views_.empty()) return;
    // With no current view the start is the far end, so that the first step lands on the first
    // view, or on the last when going backwards. The start itself is tried last, which ends the
    // search after one round.
    TView* start = current ? current : (backwards ? views_.front().get() : views_.back().get());
    TView* v = start;
    do {
        v = backwards ? viewBefore(v) : viewAfter(v);
        if ((v->options & ofSelectable) && v->getState(sfVisible) && !v->getState(sfDisabled)) {
            v->select();
            return;
        }
    } while (v != start);
}

// False means that the current view refused to let go; true does not promise that another view was
// found.
bool TGroup::focusNext(bool backwards) {
    if (current && !current->valid(cmReleasedFocus)) return false;
    selectNext(backwards);
    return true;
}

void TGroup::draw(TDrawSurface& surface) {
    const bool skip = surface.screen().skipsCovered();
    for (std::size_t i = skip ? frontFill(surface.origin(), surface.clip()) : 0; i < views_.size();
         ++i) {
        if (skip && hiddenInFront(i, surface.origin(), surface.clip())) continue;
        views_[i]->drawTo(surface.screen(), surface.origin(), surface.clip());
    }
}

std::size_t TGroup::frontFill(TPoint at, TRect clip) const {
    // Searched from the front: on a crowded desktop the top window usually fills it.
    for (std::size_t j = views_.size(); j-- > 0;) {
        const TView& w = *views_[j];
        TRect front = w.getBounds();
        front.move(at.x, at.y);
        // The intersection equals clip only if the view contains all of it: bounds (10,5,90,30)
        // leave (10,5,80,25) of a clip (0,0,80,25), so that view does not count.
        if (front.intersect(clip) == clip && w.getState(sfVisible) && w.opaque()) return j;
    }
    return 0;
}

bool TGroup::hiddenInFront(std::size_t i, TPoint at, TRect clip) const {
    const TView& v = *views_[i];
    if (!v.getState(sfVisible)) return true;
    // A shadow paints outside the bounds, so it has to be covered as well before the view may be
    // skipped.
    TRect seen = v.getState(sfShadow) ? v.paintedArea() : v.getBounds();
    seen.move(at.x, at.y).intersect(clip);
    if (seen.empty()) return true;
    // One opaque view in front that holds all of it is enough; the first one
    // tried usually does.
    for (std::size_t j = i + 1; j < views_.size(); ++j) {
        const TView& w = *views_[j];
        TRect front = w.getBounds();
        front.move(at.x, at.y);
        if (front.intersect(seen) == seen && w.getState(sfVisible) && w.opaque()) return true;
    }
    return false;
}

void TGroup::deliver(TView* view, TEvent& event) {
    // A view taken out while the event goes round (destroyed, waiting for
    // disposal) gets no more of it.
    if (!view || view->owner != this) return;
    if (!view->getState(sfVisible) || view->getState(sfDisabled)) return;
    if (!(view->eventMask & event.what)) return;
    view->handleEvent(event);
}

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & (evKeyDown | evCommand)) {
        phase = Phase::PreProcess;
        // The event is tested again for each view, because forEach goes on after one has cleared
        // it. A current view that also has ofPreProcess gets the event a second time unless it
        // clears it.
        forEach([&](TView* v) {
            if (event.what != evNothing && (v->options & ofPreProcess)) deliver(v, event);
        });
        phase = Phase::Focused;
        if (event.what != evNothing) deliver(current, event);
        phase = Phase::PostProcess;
        forEach([&](TView* v) {
            if (event.what != evNothing && (v->options & ofPostProcess)) deliver(v, event);
        });
        phase = Phase::Focused;
    } else if (event.what & evBroadcast) {
        forEach([&](TView* v) {
            if (event.what != evNothing) deliver(v, event);
        });
    } else if (event.what & evMouse) {
        TView* target = viewAt(event.mouse.where);
        if (target) deliver(target, event);
    }
}

// Active and exposed reach every subview, focus only the current one, so focus follows a single
// path down the tree.
void TGroup::setState(std::uint16_t flags, bool enable) {
    TView::setState(flags, enable);
    if (flags & (sfActive | sfDragging | sfExposed)) {
        for (auto& v : views_) v->setState(flags & (sfActive | sfExposed), enable);
    }
    if ((flags & sfFocused) && current) current->setState(sfFocused, enable);
}

// Stops at the first refusal, so the views after it are not asked.
bool TGroup::valid(std::uint16_t command) {
    for (auto& v : views_)
        if (!v->valid(command)) return false;
    return true;
}

std::size_t TGroup::dataSize() const {
    std::size_t n = 0;
    for (auto& v : views_) n += v->dataSize();
    return n;
}

namespace {

// Hands each view its slice of a record, in insertion order, as far as the
// record reaches.
template <class Byte, class Transfer>
void forEachSlice(const std::vector<std::unique_ptr<TView>>& views, std::span<Byte> rec,
                  Transfer transfer) {
    std::size_t at = 0;
    for (const auto& v : views) {
        const std::size_t n = v->dataSize();
        // The first view whose slice does not fit ends the transfer, even if a later one would
        // fit: with sizes 2, 4, 1 and a record of 5 bytes, only the first view is served.
        if (at + n > rec.size()) break;
        transfer(*v, rec.subspan(at, n));
        at += n;
    }
}

}  // namespace

void TGroup::getData(std::span<std::uint8_t> rec) {
    forEachSlice(views_, rec, [](TView& v, std::span<std::uint8_t> slice) { v.getData(slice); });
}

void TGroup::setData(std::span<const std::uint8_t> rec) {
    forEachSlice(views_, rec,
                 [](TView& v, std::span<const std::uint8_t> slice) { v.setData(slice); });
}

std::uint16_t TGroup::getHelpCtx() {
    // Moving or resizing by keyboard has its own context, whatever has the focus inside.
    if (getState(sfDragging)) return hcDragging;
    std::uint16_t h = current ? current->getHelpCtx() : hcNoContext;
    return h != hcNoContext ? h : TView::getHelpCtx();
}

void TGroup::changeBounds(const TRect& bounds) {
    // Taken before locate, while size is still the old one. A mere move gives a zero delta and
    // leaves the subviews alone.
    TPoint delta{bounds.width() - size.x, bounds.height() - size.y};
    locate(bounds);
    if (delta.x == 0 && delta.y == 0) return;
    for (auto& v : views_) {
        TRect r;
        v->calcBounds(r, delta);
        v->changeBounds(r);
    }
}

std::uint16_t TGroup::execute() {
    do {
        // Cleared for each round, so that a refused command does not end the next one at once.
        // Zero means "still running" and cannot serve as an ending command.
        endState = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            if (e.what != evNothing) eventError(e);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

// Only records the command: the loop in execute notices it after the current event has been
// handled.
void TGroup::endModal(std::uint16_t command) {
    if (getState(sfModal))
        endState = command;
    else
        TView::endModal(command);
}

// A view without an owner is borrowed: it is inserted for the time of the loop, then released
// again, and stays the caller's to free.
std::uint16_t TGroup::execView(TView* view) {
    if (!view) return cmCancel;
    TProgram* app = program();
    std::uint16_t saveOptions = view->options;
    TGroup* saveOwner = view->owner;
    TView* saveCurrent = current;
    std::unique_ptr<TView> holder;
    if (!saveOwner) {
        // Run inside this group for the time of the modal loop.
        holder.reset(view);
        insert(std::move(holder));
    }
    // Not selectable while modal, so selectNext and the search in remove pass it by.
    view->options &= static_cast<std::uint16_t>(~ofSelectable);
    view->setState(sfModal, true);
    TView* prevCurrent = current;
    setCurrent(view);
    if (app) app->pushModal(view);
    std::uint16_t result = cmCancel;
    try {
        result = view->execute();
    } catch (...) {
        if (app) app->popModal(view);
        view->setState(sfModal, false);
        view->options = saveOptions;
        // Released rather than dropped, since the caller still owns the view and would free it a
        // second time.
        if (!saveOwner) (void)remove(view).release();
        throw;
    }
    if (app) app->popModal(view);
    view->setState(sfModal, false);
    view->options = saveOptions;
    if (!saveOwner) {
        // Hand the view back to the caller, who owns it.
        (void)remove(view).release();
    }
    // prevCurrent was read after the insertion and may be the view itself; saveCurrent, read
    // before it, is then the one to return to.
    setCurrent(prevCurrent == view ? saveCurrent : prevCurrent);
    if (current == nullptr) setCurrent(saveCurrent);
    return result;
}

}  // namespace framework
