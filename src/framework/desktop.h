// The desktop: the background and the windows between menu bar and status line.
#pragma once
#include "framework/group.h"

namespace framework {

class TBackground : public TView {
  public:
    TBackground(const TRect& bounds, std::uint8_t pattern);
    void draw(TDrawSurface& surface) override;
    bool opaque() const override { return true; }
    TPalette getPalette() const override;

  private:
    std::uint8_t pattern_;
};

class TDeskTop : public TGroup {
  public:
    explicit TDeskTop(const TRect& bounds);
    TBackground* background = nullptr;

    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    void tile(const TRect& area);
    void cascade(const TRect& area);
    // The desktop's own answer: the focused window's context, or 0 without one.
    std::uint16_t getHelpCtx() override;
    void selectNextWindow(bool backwards);
};

}  // namespace framework
