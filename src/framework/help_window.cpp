/*
 * Shows finished lines in a centred dialog sized to fit them. THelpWindow measures the lines
 * first, adds a scroll bar if they outnumber the inner rows, and only then moves them into
 * THelpViewer, which draws the part that delta selects.
 */
#include "framework/help_window.h"

#include <algorithm>

namespace framework {

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* bar, std::vector<std::string> lines)
    : TScroller(bounds, nullptr, bar), lines_(std::move(lines)) {
    options |= ofSelectable;
    growMode = gfGrowHiX | gfGrowHiY;
    setLimit(size.x, int(lines_.size()));
}

void THelpViewer::draw(TDrawSurface& s) {
    const std::uint8_t color = getColor(1);
    for (int y = 0; y < size.y; ++y) {
        // Each row is cleared first, so rows past the last line come out blank.
        s.fill(0, y, size.x, 1, ' ', color);
        const int n = delta.y + y;
        if (n >= 0 && n < int(lines_.size()))
            s.text(1, y, lines_[std::size_t(n)], color, size.x - 1);
    }
}

namespace {

TRect helpBounds(const std::vector<std::string>& lines, TRect limits) {
    std::size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    // The upper bound is raised to at least 20 because std::clamp needs its bounds in order. A
    // longest line of 60 gives 65 columns when limits allow it.
    const int width =
        std::clamp(int(widest) + THelpWindow::kFrameAndMargins, 20, std::max(20, limits.width()));
    const int height = std::clamp(int(lines.size()) + 2, 3, std::max(3, limits.height()));
    return TRect(0, 0, width, height);
}

}  // namespace

THelpWindow::THelpWindow(std::vector<std::string> lines, TRect limits)
    : TDialog(helpBounds(lines, limits), "Help") {
    options |= ofCentered;
    TRect inside = getExtent();
    inside.grow(-1, -1);
    TScrollBar* bar = nullptr;
    // The lines have to be counted here, before the move below empties the vector.
    if (int(lines.size()) > inside.height())
        bar = standardScrollBar(*this, sbVertical | sbHandleKeyboard);
    insert(std::make_unique<THelpViewer>(inside, bar, std::move(lines)));
}

}  // namespace framework
