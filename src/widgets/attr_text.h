// Static text in one colour attribute fixed when it is made: headings, column
// titles and row numbers of the dialogs, and the About box's lines.
#pragma once
#include "framework/static_text.h"

namespace widgets {

class TAttrText : public framework::TStaticText {
  public:
    TAttrText(const framework::TRect& bounds, std::string text, std::uint8_t attr);

    std::uint8_t attr;

    void draw(framework::TDrawSurface& surface) override;
    // The fixed attribute in colour mode; otherwise the dialog's own static text colour.
    virtual std::uint8_t GetTextAttr() const;
};

}  // namespace widgets
