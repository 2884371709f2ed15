/*
 * Static text that chooses its attribute anew at each draw, so that it follows the application's
 * screen mode.
 */
#include "widgets/attr_text.h"

#include "framework/program.h"

using namespace platform;
using namespace framework;

namespace widgets {

TAttrText::TAttrText(const TRect& bounds, std::string text, std::uint8_t anAttr)
    : TStaticText(bounds, std::move(text)), attr(anAttr) {}

std::uint8_t TAttrText::GetTextAttr() const {
    TProgram* app = program();
    // With no application there is no mode to ask, and the fixed attribute stands.
    if (!app || app->screenMode() == platform::ScreenMode::Color) return attr;
    return getColor(1);
}

void TAttrText::draw(TDrawSurface& surface) {
    drawText(surface, GetTextAttr());
}

}  // namespace widgets
