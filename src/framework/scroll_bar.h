// Scroll bars: a value between a minimum and a maximum, shown by the thumb
// between two arrows. A bar one column wide is vertical, any other horizontal.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/view.h"

namespace framework {

class TWindow;

// Options of standardScrollBar.
enum : std::uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,  // takes the scrolling keys from whichever view has the focus
};

class TScrollBar : public TView {
  public:
    explicit TScrollBar(const TRect& bounds);

    int value = 0, minVal = 0, maxVal = 0, pgStep = 1, arStep = 1;

    bool vertical() const { return size.x == 1; }
    // The value is kept within the range; a change of value is broadcast to the
    // owner as cmScrollBarChanged.
    void setParams(int value, int min, int max, int pgStep, int arStep);
    void setValue(int newValue) { setParams(newValue, minVal, maxVal, pgStep, arStep); }
    void setRange(int min, int max) { setParams(value, min, max, pgStep, arStep); }
    void setStep(int pg, int ar) { setParams(value, minVal, maxVal, pg, ar); }

    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

    virtual void scrollDraw();
    // Where the thumb is, 1 .. length - 2, along the bar.
    int thumbPos() const;
    int length() const { return vertical() ? size.y : size.x; }

    enum class Part { None, ArrowLess, PageLess, Thumb, PageMore, ArrowMore };

    // The keys a bar of this direction takes, each with what it does.
    static std::vector<std::pair<std::uint16_t, std::string>> keyHelp(bool vertical);

  private:
    Part partAt(TPoint global) const;
    void step(Part part);
    bool handleKey(std::uint16_t keyCode);
    void dragThumb(TEvent& event);
};

// A bar on the window's frame: at the bottom from the third column to the third
// from the right, or at the right from the second row to the second from the
// bottom, following the window's size. Inserted into the window.
TScrollBar* standardScrollBar(TWindow& window, std::uint16_t options);

}  // namespace framework
