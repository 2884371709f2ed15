// Drawing into the screen buffer in a view's own coordinates, clipped to
// what of the view is visible.
#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/geometry.h"
#include "platform/terminal.h"

namespace framework {

class TView;

// The off-screen picture of the whole screen, with the view that drew each cell.
class TScreenBuffer {
  public:
    // Who drew a cell, as a number the buffer gives each view it sees drawing:
    // a quarter of a pointer per cell. 0 is nobody.
    using OwnerId = std::uint16_t;

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<platform::Cell>& cells() { return cells_; }
    const std::vector<platform::Cell>& cells() const { return cells_; }
    const TView* ownerAt(int x, int y) const;
    void clear();
    // Blanks the cells of a rectangle and forgets who drew them.
    void clear(TRect r);
    // Between drawings (no surface open on it): forgets the views that own
    // no cell any more once it has numbered many, so the numbers last.
    void dropUnseenOwners();
    // Same cells drawn by the same views.
    bool samePicture(const TScreenBuffer& other) const;
    // Whether groups leave out views hidden behind opaque ones in front; a
    // picture painted without that is the reference the shortcut must match.
    bool skipsCovered() const { return skipCovered_; }
    void setSkipCovered(bool skip) { skipCovered_ = skip; }

  private:
    friend class TDrawSurface;
    // The number of a view about to draw; a new one where it has none yet.
    OwnerId idOf(const TView* view);
    static constexpr std::size_t kDropAt = 4096;

    int width_ = 0, height_ = 0;
    std::vector<platform::Cell> cells_;
    std::vector<OwnerId> owners_;
    std::vector<const TView*> views_{nullptr};  // by OwnerId
    std::unordered_map<const TView*, OwnerId> ids_;
    std::size_t dropAt_ = kDropAt;
    bool skipCovered_ = true;
};

class TDrawSurface {
  public:
    // origin: the view's top-left in screen cells; clip: visible screen cells.
    TDrawSurface(TScreenBuffer& screen, const TView* view, TPoint origin, TRect clip);

    void put(int x, int y, std::uint8_t ch, std::uint8_t attr);
    void fill(int x, int y, int width, int height, std::uint8_t ch, std::uint8_t attr);
    // Text without markup, cut at maxWidth when that is >= 0; returns columns written.
    int text(int x, int y, std::string_view s, std::uint8_t attr, int maxWidth = -1);
    // Text with the part between tildes in the second attribute.
    int hotText(int x, int y, std::string_view s, std::uint8_t normal, std::uint8_t hot,
                int maxWidth = -1);
    // Recolour a cell keeping its character (shadows).
    void recolor(int x, int y, std::uint8_t attr);
    std::uint8_t attrAt(int x, int y) const;

    TPoint origin() const { return origin_; }
    TScreenBuffer& screen() { return screen_; }
    TRect clip() const { return clip_; }

  private:
    TScreenBuffer& screen_;
    TScreenBuffer::OwnerId owner_;
    TPoint origin_;
    TRect clip_;

    // The part of a row that the clip lets through, in screen columns.
    struct Span {
        int row, from, to;
        bool empty() const { return from >= to; }
    };
    Span rowSpan(int x, int y, int width) const;
    void putRun(const Span& run, std::uint8_t ch, std::uint8_t attr);
};

// Length of a text with tilde markup as shown.
int hotTextLength(std::string_view s);
// The hot letter of a text with tilde markup, upper case, or 0.
char hotLetter(std::string_view s);

}  // namespace framework
