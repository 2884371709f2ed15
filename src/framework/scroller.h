// A view of something larger than itself, scrolled by two scroll bars: delta is
// the top-left position shown, limit the size of the whole.
#pragma once
#include "framework/scroll_bar.h"

namespace framework {

class TScroller : public TView {
  public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TPoint delta, limit;

    // Stores the limits and gives the bars their ranges (0 to the limit less the
    // view's size), a page step of the view's size less one and an arrow step of 1.
    void setLimit(int x, int y);
    void scrollTo(int x, int y);
    // Takes the position from the bars after one of them moved.
    virtual void scrollDraw();

    void changeBounds(const TRect& bounds) override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
};

}  // namespace framework
