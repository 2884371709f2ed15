// Labels: the name of a control beside it. A click or the hot letter moves the
// focus to the linked control, and the label lights up while the link has it.
#pragma once
#include "framework/static_text.h"

namespace framework {

class TLabel : public TStaticText {
  public:
    TLabel(const TRect& bounds, std::string text, TView* link);

    TView* link;

    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
};

}  // namespace framework
