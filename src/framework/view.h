// The base of everything on the screen.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/commands.h"
#include "framework/draw_surface.h"
#include "framework/event.h"
#include "framework/geometry.h"

namespace framework {

class TGroup;
class TProgram;

using TPalette = std::span<const std::uint8_t>;

// A shadow darkens two columns to the right of a view and one row below it.
inline constexpr TPoint kShadowSize{2, 1};

class TView {
  public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    TGroup* owner = nullptr;
    TPoint origin, size, cursor;
    std::uint16_t options = 0;
    std::uint16_t state = sfVisible;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
    std::uint16_t helpCtx = hcNoContext;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;

    virtual void draw(TDrawSurface& surface);
    virtual void handleEvent(TEvent& event);
    virtual void setState(std::uint16_t flags, bool enable);
    virtual bool valid(std::uint16_t command);
    virtual std::size_t dataSize() const { return 0; }
    virtual void getData(std::span<std::uint8_t> rec);
    virtual void setData(std::span<const std::uint8_t> rec);
    virtual std::uint16_t getHelpCtx();
    virtual TPalette getPalette() const { return {}; }
    virtual void changeBounds(const TRect& bounds);
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void sizeLimits(TPoint& min, TPoint& max);
    virtual std::uint16_t execute();
    virtual void endModal(std::uint16_t command);
    virtual void shutDown() {}
    // True where draw() writes every cell of the view's bounds, so that what
    // lies behind it need not be drawn.
    virtual bool opaque() const { return false; }
    // What the view takes, in a few words for the help; empty when it says nothing.
    virtual std::string helpHint() const { return {}; }

    // Geometry.
    TRect getBounds() const;
    TRect getExtent() const;
    void locate(TRect bounds);
    void moveTo(int x, int y);
    void growTo(int x, int y);
    TPoint makeGlobal(TPoint local) const;
    TPoint makeLocal(TPoint global) const;
    bool mouseInView(TPoint global) const;
    bool containsMouse(const TEvent& event) const;

    // State.
    bool getState(std::uint16_t flags) const { return (state & flags) == flags; }
    void show();
    void hide();
    void select();
    bool focus();
    void setCursor(int x, int y);
    void showCursor() { setState(sfCursorVis, true); }
    void hideCursor() { setState(sfCursorVis, false); }

    // Colours: an index into this view's palette, mapped down to an attribute.
    std::uint8_t getColor(std::uint8_t index) const;

    // Events.
    virtual void getEvent(TEvent& event);
    virtual void putEvent(const TEvent& event);
    void clearEvent(TEvent& event);
    // Waits for the next mouse event of the mask; false when the button went up.
    bool mouseEvent(TEvent& event, std::uint16_t mask);
    void keyEvent(TEvent& event);

    // Commands.
    static bool commandEnabled(std::uint16_t command);
    static void enableCommand(std::uint16_t command);
    static void disableCommand(std::uint16_t command);

    // Redraw request: the next flush repaints what the view covers, with its shadow.
    void drawView() const;
    // Bounds with room for a shadow, in the owner's coordinates.
    TRect paintedArea() const;

    // The application this view runs in, or null before it is inserted anywhere.
    TProgram* program() const;
    // The view's screen picture is refreshed by whoever owns the screen.
    void drawTo(TScreenBuffer& screen, TPoint ownerOrigin, TRect clip);

    // Mouse dragging of move and resize, also by keyboard when the event is a command.
    void dragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    TView* nextView() const;  // next in the owner's insertion order, wrapping
    TView* prevView() const;

  protected:
    virtual void drawShadow(TScreenBuffer& screen, TPoint origin, TRect clip);

  private:
    struct DragRules;
    void dragByMouse(TEvent& event, const DragRules& rules);
    void dragByKeys(TEvent& event, const DragRules& rules);

    // Where the owner's resizes started from: the bounds at an owner size,
    // kept while the view stays where they put it, so that sizes are worked
    // out from there (rounding and the size limits lose nothing on the way
    // back).
    struct GrowBase {
        TRect bounds, grownTo;
        TPoint ownerSize;
        bool set = false;
    } growBase_;
};

// Sends an event to a view and returns what the view left in infoPtr when it
// handled it, or null.
void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

}  // namespace framework
