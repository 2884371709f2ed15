/*
 * Draws a push button and turns mouse clicks, its hot letter, the space bar and the default
 * broadcast into one call of press. Buttons in the same owner share the default role through
 * broadcasts: a focused button without bfDefault grabs it, and the bfDefault button takes it back
 * on release. setState starts that exchange when the focus changes, and handleEvent answers it.
 */
#include "framework/button.h"

#include "framework/group.h"
#include "framework/hot_key.h"

namespace framework {

namespace {
// Normal, default, focused, disabled, hot letter, shadow: dialog entries 10..15.
constexpr std::uint8_t kButtonPalette[] = {10, 11, 12, 13, 14, 15};
// Palette indexes start at 1, so cNormal picks the first byte of kButtonPalette. Both lists must
// stay in the same order.
enum : std::uint8_t { cNormal = 1, cDefault, cSelected, cDisabled, cHot, cShadow };
constexpr std::uint8_t kLowerHalf = 0xDC, kFullBlock = 0xDB, kUpperHalf = 0xDF;
}  // namespace

TButton::TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand,
                 std::uint16_t aFlags)
    : TView(bounds),
      title(std::move(aTitle)),
      command(aCommand),
      flags(aFlags),
      amDefault(aFlags & bfDefault) {
    // Post-processing lets the hot letter work while another control has the focus. Without
    // evBroadcast in the mask the button would miss cmDefault and the default exchange.
    options |= ofSelectable | ofFirstClick | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette TButton::getPalette() const {
    return kButtonPalette;
}

// Drawing and mouse hits share this rectangle, so a click on the shadow does not count. A 12 by 2
// button has an 11 by 1 face.
TRect TButton::face() const {
    // The last column and row hold the shadow when there is room for one.
    bool shadow = size.x >= 3 && size.y >= 2;
    return TRect(0, 0, shadow ? size.x - 1 : size.x, shadow ? size.y - 1 : size.y);
}

void TButton::draw(TDrawSurface& s) {
    bool en = enabled();
    // The order sets the priority: a disabled button looks disabled even when focused, and focus
    // hides the default colour.
    std::uint8_t index = !en                   ? cDisabled
                         : getState(sfFocused) ? cSelected
                         : amDefault           ? cDefault
                                               : cNormal;
    std::uint8_t normal = getColor(index);
    std::uint8_t hot = en ? getColor(cHot) : normal;
    std::uint8_t shadow = getColor(cShadow);
    TRect f = face();
    bool hasShadow = f.width() < size.x;
    // A pressed face moves one column right, over the place of the shadow, which is then left out.
    int shift = down_ && hasShadow ? 1 : 0;
    s.fill(0, 0, size.x, size.y, ' ', shadow);
    s.fill(shift, 0, f.width(), f.height(), ' ', normal);
    int len = hotTextLength(title);
    // "Cancel" on a face 11 wide starts at column (11 - 6) / 2 = 2. A title wider than the face
    // starts at 0 and is cut at the right.
    int x = (flags & bfLeftJust) ? 1 : std::max(0, (f.width() - len) / 2);
    int row = (f.height() - 1) / 2;
    s.hotText(shift + x, row, title, normal, hot, std::max(0, f.width() - x));
    if (hasShadow && !down_) {
        s.put(size.x - 1, 0, kLowerHalf, shadow);
        for (int y = 1; y < size.y - 1; ++y) s.put(size.x - 1, y, kFullBlock, shadow);
        for (int c = 1; c < size.x; ++c) s.put(c, size.y - 1, kUpperHalf, shadow);
    }
}

void TButton::press() {
    if (!enabled()) return;
    if (flags & bfBroadcast)
        message(owner, evBroadcast, command, this);
    else
        putEvent(TEvent::command(command, this));
}

void TButton::makeDefault(bool enable) {
    // A focused button takes over Enter from the default one while it has the focus.
    if (flags & bfDefault) return;
    // The bfDefault button answers by clearing or restoring its own amDefault. This button may get
    // the broadcast too, but ignores it for lack of bfDefault.
    message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::setState(std::uint16_t aFlags, bool enable) {
    bool wasFocused = getState(sfFocused);
    TView::setState(aFlags, enable);
    // Compares before and after, so that setting a state the button already has sends no second
    // broadcast.
    if ((aFlags & sfFocused) && wasFocused != getState(sfFocused)) makeDefault(enable);
}

void TButton::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // A click on a disabled button is used up, while its hot letter below is left for
            // other views.
            if (!enabled()) {
                clearEvent(event);
                break;
            }
            TRect f = face();
            // The body runs once before waiting, so the face goes down at the first click.
            // Dragging off the face raises it again, and only a release over the face presses.
            do {
                bool in = f.contains(makeLocal(event.mouse.where));
                if (in != down_) {
                    down_ = in;
                    drawView();
                }
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
            bool released = f.contains(makeLocal(event.mouse.where));
            // Raised and redrawn before press, so the button does not look held while the command
            // is carried out.
            down_ = false;
            drawView();
            if (released) press();
            clearEvent(event);
            break;
        }
        case evKeyDown:
            if (isHotKey(event, hotLetter(title), *this) ||
                (getState(sfFocused) && event.keyDown.charCode() == ' ')) {
                if (!enabled()) break;
                press();
                clearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    if (amDefault && enabled()) {
                        press();
                        clearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (flags & bfDefault) {
                        amDefault = event.message.command == cmReleaseDefault;
                        drawView();
                    }
                    break;
                case cmCommandSetChanged:
                    // The enabled state is read at drawing time, so a change of the command set
                    // shows only after a redraw.
                    drawView();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace framework
