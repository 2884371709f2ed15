// The menu bar and its drop-down menu boxes.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/view.h"

namespace framework {

struct TMenu;

// The hot letter of the system menu, "≡" in code page 437, which Alt+Space opens.
inline constexpr char kSystemMenuLetter = '\xF0';

struct TMenuItem {
    std::string name;  // with ~hot~ letter; empty for a separator
    std::uint16_t command = 0;
    std::uint16_t keyCode = 0;
    std::uint16_t helpCtx = 0;
    std::string keyText;  // shown at the right of the item
    std::shared_ptr<TMenu> subMenu;

    bool isSeparator() const { return name.empty(); }
    bool enabled() const;
};

struct TMenu {
    std::vector<TMenuItem> items;
};

// Builders for menu trees.
TMenuItem menuItem(std::string name, std::uint16_t command, std::uint16_t keyCode,
                   std::uint16_t helpCtx, std::string keyText = {});
TMenuItem subMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items);
TMenuItem menuSeparator();

class TMenuView : public TView {
  public:
    TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);

    std::uint16_t getHelpCtx() override;
    TPalette getPalette() const override;

    // What ended a menu loop.
    enum class End { Command, Close, CloseAll, Left, Right, Elsewhere };
    struct Result {
        End end = End::Close;
        std::uint16_t command = 0;
        TEvent event;  // the mouse event that landed elsewhere
    };

    bool inChain(TPoint global) const;  // over this menu or one of its parents
    // A mouse event that a menu further up the chain acts on: a press anywhere
    // over it, or a drag onto another of its items.
    bool forParent(const TEvent& event) const;

  protected:
    std::shared_ptr<TMenu> menu_;
    TMenuView* parent_;
    int current_ = -1;

    TRect itemRect(int index) const;  // in this view
    virtual TRect itemArea(int index) const = 0;
    int itemAt(TPoint global) const;
    int findHot(char letter) const;
    int step(int from, int delta) const;  // next selectable item
    // The keys that move the highlight along the menu; false for any other key.
    bool moveHighlight(std::uint16_t key, std::uint16_t back, std::uint16_t forward);
    Result runBox(int index);  // open the submenu of an item
};

class TMenuBar : public TMenuView {
  public:
    TMenuBar(const TRect& bounds, TMenu menu);

    void draw(TDrawSurface& surface) override;
    bool opaque() const override { return size.y <= 1; }  // it fills one row
    void handleEvent(TEvent& event) override;
    // Runs the bar with an item highlighted, opened when `drop` is set; returns the
    // chosen command or 0.
    std::uint16_t run(int start, bool drop, const TEvent* mouseDown);

    const TMenu& menu() const { return *menu_; }

  protected:
    TRect itemArea(int index) const override;

  private:
    // Where a run of the bar stands: its highlighted menu to be opened, a
    // button held down over the bar.
    struct RunState {
        bool drop;
        bool tracking;
    };
    // A step of the run: the command that ends it (0 for none), or nothing
    // while it goes on.
    using Outcome = std::optional<std::uint16_t>;
    Outcome followBox(RunState& run);
    Outcome takeEvent(RunState& run);
    Outcome mouseOver(const TEvent& event, RunState& run);
    Outcome mouseUp(const TEvent& event, RunState& run);
    Outcome keyDown(const TEvent& event, RunState& run);
    Outcome openOrChoose(int index, RunState& run);
};

class TMenuBox : public TMenuView {
  public:
    TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent);

    void draw(TDrawSurface& surface) override;
    bool opaque() const override { return true; }
    Result run(const TEvent* mouseDown);
    // The bounds a box for this menu needs, below or beside an anchor.
    static TRect boundsFor(const TMenu& menu, TPoint anchor, TRect limits);

  protected:
    TRect itemArea(int index) const override;

  private:
    // A step of the run: how it ends, or nothing while it goes on. `tracking`
    // is set while a button held down moves the highlight.
    using Outcome = std::optional<Result>;
    Outcome takeEvent(const TEvent& event, bool& tracking);
    Outcome mouseOver(const TEvent& event, bool& tracking);
    Outcome mouseUp(const TEvent& event, bool& tracking);
    Outcome keyDown(const TEvent& event, bool& tracking);
    Outcome letterOrHotKey(const TEvent& event, bool& tracking);
    Outcome openOrChoose(int index, const TEvent& event, bool& tracking);
    Outcome fromSubmenu(const Result& result, bool& tracking);
};

// Searches a menu tree for an enabled item whose hot key is the key.
const TMenuItem* findHotKey(const TMenu& menu, std::uint16_t keyCode);

}  // namespace framework
