// The drop-down beside an input line that offers what was typed into input
// lines of the same history id before; the lists are the application's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_viewer.h"
#include "framework/window.h"

namespace framework {

class TInputLine;

class THistory : public TView {
  public:
    THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId);

    TInputLine* link;
    std::uint16_t historyId;

    void draw(TDrawSurface& surface) override;
    // A click, or Down while the link has the focus, opens the list; the
    // cmRecordHistory broadcast records the link's text.
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

    // Runs the drop-down; a chosen entry replaces the link's text.
    void open();
    void record();
};

// The list of a drop-down.
class THistoryViewer : public TListViewer {
  public:
    THistoryViewer(const TRect& bounds, TScrollBar* vScrollBar, std::vector<std::string> entries);
    std::string getText(int item, int maxLen) override;
    TPalette getPalette() const override;

    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
};

// The drop-down window: Enter or a double click chooses, Esc or a click
// outside it closes it.
class THistoryWindow : public TWindow {
  public:
    THistoryWindow(const TRect& bounds, std::vector<std::string> entries);

    THistoryViewer* viewer = nullptr;

    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
    std::string selection() const;
};

}  // namespace framework
