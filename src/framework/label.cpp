#include "framework/label.h"

#include "framework/hot_key.h"

namespace framework {

namespace {
// Normal, lit, hot letter normal, hot letter lit: dialog entries 7..9.
constexpr std::uint8_t kLabelPalette[] = {7, 8, 9, 9};
enum : std::uint8_t { cNormal = 1, cLit, cHot, cHotLit };
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string text, TView* aLink)
    : TStaticText(bounds, std::move(text)), link(aLink) {
    options |= ofPostProcess;
}

TPalette TLabel::getPalette() const {
    return kLabelPalette;
}

void TLabel::draw(TDrawSurface& s) {
    bool lit = link && link->getState(sfFocused);
    std::uint8_t normal = getColor(lit ? cLit : cNormal);
    std::uint8_t hot = getColor(lit ? cHotLit : cHot);
    s.fill(0, 0, size.x, size.y, ' ', normal);
    // One blank column before the text when it fits.
    int x = hotTextLength(text_) < size.x ? 1 : 0;
    s.hotText(x, 0, text_, normal, hot, size.x - x);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (!link) return;
    if (event.what == evMouseDown) {
        // The mouse moves the focus without asking the control that has it.
        if ((link->options & ofSelectable) && !link->getState(sfDisabled)) link->select();
        clearEvent(event);
    } else if (isHotKey(event, hotLetter(text_), *this)) {
        if ((link->options & ofSelectable) && !link->getState(sfDisabled)) link->focus();
        clearEvent(event);
    }
}

}  // namespace framework
