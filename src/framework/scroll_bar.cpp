/*
 * Turns clicks, thumb drags, wheel turns and keys into changes of one integer value and draws
 * where that value stands. Those inputs all end in setParams, which clamps and stores the value,
 * marks the bar for redrawing and, when the value differs, has scrollDraw tell the owner. Drawing
 * and hit testing both rely on thumbPos, so a click lands on the part that was painted there. The
 * key tables serve both the handling of keys and the help text.
 */
#include "framework/scroll_bar.h"

#include <algorithm>
#include <span>

#include "framework/group.h"
#include "framework/window.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

namespace {
// Page area, arrows, thumb: window entries 4 and 5.
constexpr std::uint8_t kScrollBarPalette[] = {4, 5, 5};
enum : std::uint8_t { cPage = 1, cArrows, cThumb };
constexpr std::uint8_t kPageChar = 0xB1, kThumbChar = 0xFE;
constexpr std::uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;
constexpr int kWheelLines = 3;
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    // Both edges across the bar follow the owner's far side, so its thickness stays, while along
    // the bar just the far end moves and the bar stretches.
    growMode =
        vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
    state |= sfCursorVis;
}

TPalette TScrollBar::getPalette() const {
    return kScrollBarPalette;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPg, int aAr) {
    // std::clamp needs an upper bound no lower than the lower one, so a range of 0 to -5 collapses
    // to 0 to 0. TScroller counts on this when its content is smaller than the view.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    bool changed = aValue != value;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPg;
    arStep = aAr;
    drawView();
    // Sent after all fields are stored, because listeners read the new value straight from the
    // bar. A change of range or steps alone is not announced.
    if (changed) scrollDraw();
}

void TScrollBar::scrollDraw() {
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

// Spreads the range over the cells between the arrows, rounding to the nearest. With length 10 and
// a range of 0 to 100, value 50 gives 1 + (50 * 7 + 50) / 100 = 5, and value 100 gives 8, the cell
// before the last arrow.
int TScrollBar::thumbPos() const {
    int s = length();
    if (s < 3) return 1;
    long long range = static_cast<long long>(maxVal) - minVal;
    // With nothing to scroll the thumb rests beside the first arrow, and the division below is not
    // reached.
    if (range <= 0) return 1;
    return 1 + int((static_cast<long long>(value - minVal) * (s - 3) + range / 2) / range);
}

void TScrollBar::draw(TDrawSurface& s) {
    int n = length();
    int thumb = thumbPos();
    for (int i = 0; i < n; ++i) {
        std::uint8_t ch = kPageChar, attr = getColor(cPage);
        // The ends are tested before the thumb, so a bar of two cells shows two arrows and no
        // thumb, although thumbPos gives 1 for it. partAt keeps the same order.
        if (i == 0) {
            ch = vertical() ? kUp : kLeft;
            attr = getColor(cArrows);
        } else if (i == n - 1) {
            ch = vertical() ? kDown : kRight;
            attr = getColor(cArrows);
        } else if (i == thumb) {
            ch = kThumbChar;
            attr = getColor(cThumb);
        }
        if (vertical())
            s.put(0, i, ch, attr);
        else
            s.put(i, 0, ch, attr);
    }
    // Keeps the cursor on the thumb. The field is set directly because setCursor would mark the
    // view dirty again while it is being drawn.
    cursor = vertical() ? TPoint{0, thumb} : TPoint{thumb, 0};
}

TScrollBar::Part TScrollBar::partAt(TPoint global) const {
    if (!mouseInView(global)) return Part::None;
    TPoint p = makeLocal(global);
    int at = vertical() ? p.y : p.x;
    int thumb = thumbPos();
    if (at == 0) return Part::ArrowLess;
    if (at == length() - 1) return Part::ArrowMore;
    if (at == thumb) return Part::Thumb;
    return at < thumb ? Part::PageLess : Part::PageMore;
}

// The new value may overshoot the range here; setParams stops it at the end.
void TScrollBar::step(Part part) {
    switch (part) {
        case Part::ArrowLess:
            setValue(value - arStep);
            break;
        case Part::ArrowMore:
            setValue(value + arStep);
            break;
        case Part::PageLess:
            setValue(value - pgStep);
            break;
        case Part::PageMore:
            setValue(value + pgStep);
            break;
        default:
            break;
    }
}

// The reverse of thumbPos, run until the button is released. With length 10 and a range of 0 to
// 100, cell 5 gives (4 * 100 + 3) / 7 = 57, which thumbPos maps back to cell 5.
void TScrollBar::dragThumb(TEvent& event) {
    int span = length() - 3;
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        // A bar of three cells or fewer has no room to drag and would divide by zero, yet the loop
        // still takes the events up to the release.
        if (span <= 0) continue;
        TPoint p = makeLocal(event.mouse.where);
        // A pointer beyond either arrow counts as the nearest thumb cell, so dragging past the end
        // reaches the minimum or maximum exactly.
        int at = std::clamp(vertical() ? p.y : p.x, 1, length() - 2);
        long long range = static_cast<long long>(maxVal) - minVal;
        setValue(minVal + int(((at - 1) * range + span / 2) / span));
    }
}

namespace {
using Part = TScrollBar::Part;
enum class End { None, Min, Max };
// A key moves as a click on a part of the bar would, or to one end.
struct KeyMove {
    // Where end is not None it decides alone, and part is not looked at.
    std::uint16_t key;
    Part part;
    End end = End::None;
};
constexpr KeyMove kVerticalKeys[] = {
    {kbUp, Part::ArrowLess},
    {kbDown, Part::ArrowMore},
    {kbPgUp, Part::PageLess},
    {kbPgDn, Part::PageMore},
    {kbCtrlPgUp, Part::None, End::Min},
    {kbCtrlHome, Part::None, End::Min},
    {kbCtrlPgDn, Part::None, End::Max},
    {kbCtrlEnd, Part::None, End::Max},
};
constexpr KeyMove kHorizontalKeys[] = {
    {kbLeft, Part::ArrowLess},     {kbRight, Part::ArrowMore},     {kbCtrlLeft, Part::PageLess},
    {kbCtrlRight, Part::PageMore}, {kbHome, Part::None, End::Min}, {kbEnd, Part::None, End::Max},
};
// A horizontal bar with the focus takes the page keys too.
constexpr KeyMove kFocusedHorizontalKeys[] = {
    {kbPgUp, Part::PageLess},
    {kbPgDn, Part::PageMore},
};
}  // namespace

std::vector<std::pair<std::uint16_t, std::string>> TScrollBar::keyHelp(bool vertical) {
    const char* const verticalWords[] = {"a line up",   "a line down", "a page up",
                                         "a page down", "to the top",  "to the bottom"};
    const char* const horizontalWords[] = {"a column left", "a column right",  "a page left",
                                           "a page right",  "to the left end", "to the right end"};
    // The order of the words matters: what() picks them by index, 0 to 3 for the parts and 4 and 5
    // for the ends.
    const char* const* words = vertical ? verticalWords : horizontalWords;
    auto what = [words](const KeyMove& k) {
        if (k.end != End::None) return words[k.end == End::Min ? 4 : 5];
        switch (k.part) {
            case Part::ArrowLess:
                return words[0];
            case Part::ArrowMore:
                return words[1];
            case Part::PageLess:
                return words[2];
            default:
                return words[3];
        }
    };
    std::vector<std::pair<std::uint16_t, std::string>> help;
    for (const KeyMove& k : vertical ? std::span<const KeyMove>(kVerticalKeys)
                                     : std::span<const KeyMove>(kHorizontalKeys))
        help.emplace_back(k.key, what(k));
    return help;
}

// Gives true for any key found in the tables, even when the value already stands at its limit and
// nothing moves, so the caller clears the event all the same.
bool TScrollBar::handleKey(std::uint16_t keyCode) {
    auto find = [&](std::span<const KeyMove> table) -> const KeyMove* {
        for (const KeyMove& k : table)
            if (k.key == keyCode) return &k;
        return nullptr;
    };
    const KeyMove* k = vertical() ? find(kVerticalKeys) : find(kHorizontalKeys);
    // Without the focus a horizontal bar leaves PgUp and PgDn alone, so that a vertical bar beside
    // it can have them.
    if (!k && !vertical() && getState(sfFocused)) k = find(kFocusedHorizontalKeys);
    if (!k) return false;
    switch (k->end) {
        case End::Min:
            setValue(minVal);
            break;
        case End::Max:
            setValue(maxVal);
            break;
        case End::None:
            step(k->part);
            break;
    }
    return true;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Goes out before the value moves, and also when the click then changes nothing.
            message(owner, evBroadcast, cmScrollBarClicked, this);
            Part part = partAt(event.mouse.where);
            if (part == Part::Thumb) {
                dragThumb(event);
            } else if (part != Part::None) {
                step(part);
                // Held down, it repeats while the pointer stays on that part.
                while (mouseEvent(event, evMouseMove | evMouseAuto))
                    if (event.what == evMouseAuto && partAt(event.mouse.where) == part) step(part);
            }
            clearEvent(event);
            break;
        }
        case evMouseWheel:
            if (event.mouse.wheel != WheelDir::None) {
                // A bar with an arrow step of 2 moves by 6 for one wheel event.
                int d = kWheelLines * arStep;
                setValue(value + (event.mouse.wheel == WheelDir::Up ? -d : d));
                clearEvent(event);
            }
            break;
        case evKeyDown:
            if (getState(sfVisible) && handleKey(event.keyDown.keyCode)) clearEvent(event);
            break;
        default:
            break;
    }
}

// In a window of 40 by 20 the vertical bar takes column 39, rows 1 to 18, and the horizontal one
// takes row 19, columns 2 to 37, which leaves the frame's corners free.
TScrollBar* standardScrollBar(TWindow& window, std::uint16_t options) {
    TRect r = window.getExtent();
    if (options & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto bar = std::make_unique<TScrollBar>(r);
    // Set from the option rather than the shape: in a window five columns wide the bottom bar is a
    // single column, and the constructor would have taken it for a vertical one.
    bar->growMode = (options & sbVertical) ? (gfGrowLoX | gfGrowHiX | gfGrowHiY)
                                           : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
    if (options & sbHandleKeyboard) bar->options |= ofPostProcess;
    return window.insert(std::move(bar));
}

}  // namespace framework
