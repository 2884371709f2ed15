// The status line: key items of the current help context and its hint.
#pragma once
#include <string>
#include <vector>

#include "framework/view.h"

namespace framework {

struct TStatusItem {
    std::string text;  // with ~highlighted~ part; shown only when not empty
    std::uint16_t keyCode = 0;
    std::uint16_t command = 0;
};

struct TStatusDef {
    std::uint16_t min = 0, max = 0xFFFF;
    std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
  public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

    void draw(TDrawSurface& surface) override;
    bool opaque() const override { return size.y <= 1; }  // it fills one row
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
    virtual std::string hint(std::uint16_t helpCtx);
    // Follows the help context of the top-most modal view.
    void update();

    std::uint16_t currentHelpCtx() const { return helpCtx_; }
    const TStatusDef* currentDef() const { return def_; }
    const std::vector<TStatusDef>& defs() const { return defs_; }

    // Keys without text that hold in every context, after the current
    // definition's own.
    std::vector<TStatusItem> keysEverywhere;

  private:
    const TStatusItem* itemAt(TPoint global) const;
    void findDef();

    std::vector<TStatusDef> defs_;
    const TStatusDef* def_ = nullptr;
    std::uint16_t helpCtx_ = 0xFFFF;
    bool known_ = false;
    const TStatusItem* pressed_ = nullptr;
};

}  // namespace framework
