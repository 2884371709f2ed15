// Clusters of items in columns: radio buttons (one of them marked) and check
// boxes (any of them marked). Each holds one 16-bit word of data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/view.h"

namespace framework {

class TCluster : public TView {
  public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    std::uint16_t value = 0;
    int sel = 0;  // the item with the focus

    const std::vector<std::string>& items() const { return items_; }
    std::string helpHint() const override;

    // One word, as the host stores it (transfer records are packed host structs).
    std::size_t dataSize() const override { return 2; }
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

    virtual bool mark(int item) const = 0;
    virtual void press(int item) = 0;
    // The focus moved to an item by an arrow key.
    virtual void movedTo(int) {}

    // The item under a point of this view, or -1.
    int itemAt(TPoint local) const;

  protected:
    // Items as " ( ) text" or " [ ] text": the icon, and the marker drawn in it.
    void drawItems(TDrawSurface& surface, const char* icon, std::uint8_t marker);

  private:
    int columnX(int column) const;
    int columnWidth(int column) const;
    int rows() const { return std::max(1, size.y); }
    int count() const { return int(items_.size()); }
    void moveSel(int to);
    bool handleKey(TEvent& event);

    std::vector<std::string> items_;
};

class TRadioButtons : public TCluster {
  public:
    using TCluster::TCluster;
    void draw(TDrawSurface& surface) override;
    bool mark(int item) const override { return value == item; }
    void press(int item) override { value = static_cast<std::uint16_t>(item); }
    void movedTo(int item) override { value = static_cast<std::uint16_t>(item); }
    // A value that matches no item marks none and stays as it is.
    void setData(std::span<const std::uint8_t> rec) override;
};

class TCheckBoxes : public TCluster {
  public:
    using TCluster::TCluster;
    void draw(TDrawSurface& surface) override;
    bool mark(int item) const override { return item < 16 && ((value >> item) & 1); }
    void press(int item) override;
};

}  // namespace framework
