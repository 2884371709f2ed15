/*
 * Keeps a grid of cells and, beside it, the number of the view that drew each one, and lets a view
 * write there through a clipped surface. A surface fetches its view's number once, when it is
 * built, and stamps it on the cells it writes. A renumbering while a surface is open would
 * therefore leave it stamping a stale number. Surface coordinates count from the view's origin,
 * while the clip is in screen cells.
 */
#include "framework/draw_surface.h"

#include <algorithm>
#include <limits>

using namespace platform;

namespace framework {

void TScreenBuffer::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Cells and owners have the same length and layout, so the index y * width_ + x serves both.
    // Numbers already given to views stay valid.
    cells_.assign(std::size_t(width_ * height_), platform::Cell{});
    owners_.assign(cells_.size(), 0);
}

void TScreenBuffer::clear() {
    std::fill(cells_.begin(), cells_.end(), platform::Cell{});
    std::fill(owners_.begin(), owners_.end(), 0);
}

TScreenBuffer::OwnerId TScreenBuffer::idOf(const TView* view) {
    if (!view) return 0;
    if (auto it = ids_.find(view); it != ids_.end()) return it->second;
    // More views at once than numbers: the rest draw as nobody's, which
    // shows no cursor in them.
    if (views_.size() > std::numeric_limits<OwnerId>::max()) return 0;
    const auto id = static_cast<OwnerId>(views_.size());
    views_.push_back(view);
    ids_.emplace(view, id);
    return id;
}

void TScreenBuffer::dropUnseenOwners() {
    if (views_.size() < dropAt_) return;
    // Used twice: first as a mark for each number still found in owners_, then as its new number.
    // With views A, B, C numbered 1 to 3 and B unseen, the marks 0, 1, 0, 1 become 0, 1, 0, 2.
    std::vector<OwnerId> renumbered(views_.size(), 0);
    for (OwnerId id : owners_) renumbered[id] = 1;
    renumbered[0] = 0;  // nobody stays nobody
    std::vector<const TView*> kept{nullptr};
    ids_.clear();
    for (std::size_t id = 1; id < views_.size(); ++id) {
        if (!renumbered[id]) continue;
        renumbered[id] = static_cast<OwnerId>(kept.size());
        ids_.emplace(views_[id], renumbered[id]);
        kept.push_back(views_[id]);
    }
    for (OwnerId& id : owners_) id = renumbered[id];
    views_ = std::move(kept);
    // Many still in sight: the next look only when as many again came.
    dropAt_ = std::max(kDropAt, 2 * views_.size());
}

void TScreenBuffer::clear(TRect r) {
    // Cut to the buffer first, or a rectangle reaching off the screen would give offsets outside
    // the rows.
    r.intersect(TRect(0, 0, width_, height_));
    if (r.empty()) return;
    for (int y = r.a.y; y < r.b.y; ++y) {
        auto from = std::size_t(y * width_ + r.a.x), to = from + std::size_t(r.width());
        std::fill(cells_.begin() + long(from), cells_.begin() + long(to), platform::Cell{});
        std::fill(owners_.begin() + long(from), owners_.begin() + long(to), OwnerId{0});
    }
}

bool TScreenBuffer::samePicture(const TScreenBuffer& other) const {
    // Settled first, so that one index fits both buffers in the loop below.
    if (width_ != other.width_ || height_ != other.height_ || cells_ != other.cells_) return false;
    // Each buffer numbers the views its own way.
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (views_[owners_[i]] != other.views_[other.owners_[i]]) return false;
    return true;
}

const TView* TScreenBuffer::ownerAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return views_[owners_[std::size_t(y * width_ + x)]];
}

TDrawSurface::TDrawSurface(TScreenBuffer& screen, const TView* view, TPoint origin, TRect clip)
    : screen_(screen), owner_(screen.idOf(view)), origin_(origin), clip_(clip) {
    // The drawing methods rely on this: a cell inside clip_ is also inside the buffer, so they
    // test nothing else.
    clip_.intersect(TRect(0, 0, screen.width(), screen.height()));
}

void TDrawSurface::put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    TPoint p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return;
    auto i = std::size_t(p.y * screen_.width_ + p.x);
    screen_.cells_[i] = {ch, attr};
    screen_.owners_[i] = owner_;
}

TDrawSurface::Span TDrawSurface::rowSpan(int x, int y, int width) const {
    int row = origin_.y + y;
    if (row < clip_.a.y || row >= clip_.b.y) return {row, 0, 0};
    int from = origin_.x + x;
    // With the view at column 10, a clip from 12 to 20, x 0 and width 5, the span is 12 to 15.
    // Text wholly beside the clip gives from >= to, which counts as empty.
    return {row, std::max(from, clip_.a.x), std::min(from + width, clip_.b.x)};
}

void TDrawSurface::putRun(const Span& run, std::uint8_t ch, std::uint8_t attr) {
    if (run.empty()) return;
    auto from = long(run.row * screen_.width_ + run.from), to = from + (run.to - run.from);
    std::fill(screen_.cells_.begin() + from, screen_.cells_.begin() + to, Cell{ch, attr});
    std::fill(screen_.owners_.begin() + from, screen_.owners_.begin() + to, owner_);
}

void TDrawSurface::fill(int x, int y, int width, int height, std::uint8_t ch, std::uint8_t attr) {
    // Rows are cut here and columns in rowSpan, so a tall fill does not walk through rows that
    // cannot show.
    int top = std::max(y, clip_.a.y - origin_.y),
        bottom = std::min(y + height, clip_.b.y - origin_.y);
    for (int row = top; row < bottom; ++row) putRun(rowSpan(x, row, width), ch, attr);
}

int TDrawSurface::text(int x, int y, std::string_view s, std::uint8_t attr, int maxWidth) {
    int n = int(s.size());
    // The result counts the columns the text takes up, whether or not the clip lets them show.
    if (maxWidth >= 0) n = std::min(n, maxWidth);
    Span run = rowSpan(x, y, n);
    // The screen column of s[0]. When the text starts at column 10 and the clip at 12, the first
    // character written is s[2].
    int first = origin_.x + x;
    for (int col = run.from; col < run.to; ++col) {
        auto i = std::size_t(run.row * screen_.width_ + col);
        screen_.cells_[i] = {static_cast<std::uint8_t>(s[std::size_t(col - first)]), attr};
        screen_.owners_[i] = owner_;
    }
    return n;
}

int TDrawSurface::hotText(int x, int y, std::string_view s, std::uint8_t normal, std::uint8_t hot,
                          int maxWidth) {
    if (int row = origin_.y + y; row < clip_.a.y || row >= clip_.b.y) {
        // Nothing of it shows; the width is still the caller's to know.
        int len = hotTextLength(s);
        return maxWidth >= 0 ? std::min(len, maxWidth) : len;
    }
    int n = 0;
    bool inHot = false;
    for (char c : s) {
        if (c == '~') {
            // A tilde takes no column, so n falls behind the position in s: "~F~iles" cut at 3
            // shows "Fil".
            inHot = !inHot;
            continue;
        }
        if (maxWidth >= 0 && n >= maxWidth) break;
        put(x + n++, y, static_cast<unsigned char>(c), inHot ? hot : normal);
    }
    return n;
}

void TDrawSurface::recolor(int x, int y, std::uint8_t attr) {
    TPoint p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return;
    // The owner is left alone, so the cell still belongs to the view that drew it.
    screen_.cells_[std::size_t(p.y * screen_.width_ + p.x)].attr = attr;
}

std::uint8_t TDrawSurface::attrAt(int x, int y) const {
    TPoint p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return 0;
    return screen_.cells_[std::size_t(p.y * screen_.width_ + p.x)].attr;
}

int hotTextLength(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~') ++n;
    return n;
}

char hotLetter(std::string_view s) {
    auto p = s.find('~');
    // A tilde at the very end has no letter after it. "E~x~it" gives 'X'; only a to z are raised
    // to upper case.
    if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
    char c = s[p + 1];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return c;
}

}  // namespace framework
