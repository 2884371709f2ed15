// The help box: lines of text in a dialog, scrolled when they do not fit,
// closed by Esc.
#pragma once
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/scroller.h"

namespace framework {

class THelpViewer : public TScroller {
  public:
    THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, std::vector<std::string> lines);
    void draw(TDrawSurface& surface) override;

  private:
    std::vector<std::string> lines_;
};

class THelpWindow : public TDialog {
  public:
    // Columns of a line's box that are not its text: the frame, the margin
    // and the scroll bar's room.
    static constexpr int kFrameAndMargins = 5;
    // Sized to the lines within `limits`, centred where it is inserted.
    THelpWindow(std::vector<std::string> lines, TRect limits);
};

}  // namespace framework
