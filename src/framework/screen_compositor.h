// The picture of the screen, kept in step with a view tree: areas that
// changed are marked dirty and drawn afresh at the next flush, the rest
// stays as it was; the terminal is handed the whole picture and sends on
// only the cells that changed.
#pragma once
#include <vector>

#include "framework/draw_surface.h"
#include "framework/geometry.h"
#include "platform/terminal.h"

namespace framework {

class TView;

class TScreenCompositor {
  public:
    TScreenCompositor(int width, int height);

    // A new screen size; all of it is dirty.
    void resize(int width, int height);
    // Marks a rectangle of the screen to be drawn afresh at the next flush.
    void invalidate(TRect area);
    void invalidateAll() { invalidate(TRect(0, 0, screen_.width(), screen_.height())); }

    // Draws the dirty areas of root (the view over the whole screen) and
    // hands the picture to the terminal, with the cursor of root's focused
    // view where that view is seen. Nothing when nothing is dirty.
    void flush(TView& root, platform::Terminal& terminal);
    // Paints the whole of root into a fresh picture, leaving out nothing:
    // what the flushes build piece by piece must equal it.
    TScreenBuffer paintWhole(TView& root) const;
    const TScreenBuffer& screen() const { return screen_; }

  private:
    TScreenBuffer screen_;
    std::vector<TRect> dirty_;
};

}  // namespace framework
