// A list of items in one or more columns with a focused item, scrolled by
// optional bars. What an item shows comes from getText.
#pragma once
#include <optional>
#include <string>

#include "framework/scroll_bar.h"

namespace framework {

class TListViewer : public TView {
  public:
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

    virtual std::string getText(int item, int maxLen);
    virtual bool isSelected(int item) const { return item == focused; }
    // Moves the focus to an item (clamped to the list) and shows it.
    virtual void focusItem(int item);
    // Space or a double click: tells the owner with cmListItemSelected.
    virtual void selectItem(int item);
    void setRange(int count);

    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    TPalette getPalette() const override;

    // The item under a point of this view, or -1.
    int itemAt(TPoint local) const;

  protected:
    int rows() const { return std::max(1, size.y); }
    int columnWidth() const { return std::max(1, size.x / std::max(1, numCols)); }
    void updateBars();

  private:
    void mouseDown(TEvent& event);
    void keyDown(TEvent& event);
    // The item a key moves the focus to, or nothing for a key that does not move it.
    std::optional<int> keyTarget(std::uint16_t keyCode) const;
};

}  // namespace framework
