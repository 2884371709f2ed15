#include "framework/draw_surface.h"

using namespace platform;

namespace framework {

void TScreenBuffer::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cells_.assign(std::size_t(width_ * height_), platform::Cell{});
    owners_.assign(cells_.size(), nullptr);
}

void TScreenBuffer::clear() {
    std::fill(cells_.begin(), cells_.end(), platform::Cell{});
    std::fill(owners_.begin(), owners_.end(), nullptr);
}

const TView* TScreenBuffer::ownerAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return owners_[std::size_t(y * width_ + x)];
}

TDrawSurface::TDrawSurface(TScreenBuffer& screen, const TView* view, TPoint origin, TRect clip)
    : screen_(screen), view_(view), origin_(origin), clip_(clip) {
    clip_.intersect(TRect(0, 0, screen.width(), screen.height()));
}

void TDrawSurface::put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    TPoint p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return;
    auto i = std::size_t(p.y * screen_.width_ + p.x);
    screen_.cells_[i] = {ch, attr};
    screen_.owners_[i] = view_;
}

void TDrawSurface::fill(int x, int y, int width, int height, std::uint8_t ch, std::uint8_t attr) {
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) put(col, row, ch, attr);
}

int TDrawSurface::text(int x, int y, std::string_view s, std::uint8_t attr, int maxWidth) {
    int n = 0;
    for (unsigned char c : s) {
        if (maxWidth >= 0 && n >= maxWidth) break;
        put(x + n++, y, c, attr);
    }
    return n;
}

int TDrawSurface::hotText(int x, int y, std::string_view s, std::uint8_t normal, std::uint8_t hot,
                          int maxWidth) {
    int n = 0;
    bool inHot = false;
    for (unsigned char c : s) {
        if (c == '~') {
            inHot = !inHot;
            continue;
        }
        if (maxWidth >= 0 && n >= maxWidth) break;
        put(x + n++, y, c, inHot ? hot : normal);
    }
    return n;
}

void TDrawSurface::recolor(int x, int y, std::uint8_t attr) {
    TPoint p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return;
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
    if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
    char c = s[p + 1];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return c;
}

}  // namespace framework
