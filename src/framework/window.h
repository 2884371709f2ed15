// Framed, movable windows and the frame that draws their border.
#pragma once
#include <string>

#include "framework/group.h"
#include "framework/palettes.h"

namespace framework {

enum : std::uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
// Zero, so draw() shows no digit for it.
constexpr int wnNoNumber = 0;

class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);
    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
};

class TWindow : public TGroup {
  public:
    TWindow(const TRect& bounds, std::string title, int number);

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    // Where zoom() returns to from full size; the starting bounds until the first zoom.
    TRect zoomRect;
    // The frame has room for one digit, so 10 and above are not shown.
    int number;
    std::string title;
    // Owned by the group, not by this pointer.
    TFrame* frame = nullptr;
    WindowPaletteKind paletteKind = WindowPaletteKind::Blue;

    TPalette getPalette() const override;
    bool opaque() const override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    // May destroy the window, so callers must not use it afterwards.
    virtual void close();
    virtual void zoom();
};

}  // namespace framework
