// Points and rectangles in character cells; right and bottom are exclusive.
#pragma once
#include <algorithm>

namespace framework {

struct TPoint {
    int x = 0, y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    constexpr TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
};

// The functions that change a rectangle work in place and return it, so calls chain. Nothing keeps
// a before b: width and height may be negative, and empty() is then true.
struct TRect {
    TPoint a, b;
    constexpr TRect() = default;
    constexpr TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    constexpr TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}
    friend bool operator==(const TRect&, const TRect&) = default;

    constexpr int width() const { return b.x - a.x; }
    constexpr int height() const { return b.y - a.y; }
    constexpr bool empty() const { return a.x >= b.x || a.y >= b.y; }
    constexpr bool contains(TPoint p) const {
        return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
    }
    constexpr TRect& move(int dx, int dy) {
        a.x += dx, b.x += dx, a.y += dy, b.y += dy;
        return *this;
    }
    // Negative amounts shrink: grow(-1, -1) turns (0,0,10,5) into (1,1,9,4).
    constexpr TRect& grow(int dx, int dy) {
        a.x -= dx, b.x += dx, a.y -= dy, b.y += dy;
        return *this;
    }
    // Rectangles that do not meet leave a past b: (0,0,2,2) with (5,0,8,2) gives (5,0,2,2), whose
    // width is -3, so ask empty() before using the result.
    constexpr TRect& intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x), a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x), b.y = std::min(b.y, r.b.y);
        return *this;
    }
    // An empty rectangle is not left out: uniting (3,3,4,4) with a default one gives (0,0,4,4).
    constexpr TRect& unite(const TRect& r) {
        a.x = std::min(a.x, r.a.x), a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x), b.y = std::max(b.y, r.b.y);
        return *this;
    }
};

}  // namespace framework
