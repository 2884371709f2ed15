// A view made of subviews. Insertion order is the focus order and the order of
// data exchange; the last inserted is drawn on top.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/view.h"

namespace framework {

class TGroup : public TView {
  public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    TView* current = nullptr;
    std::uint16_t endState = 0;

    // Takes ownership; returns the inserted view.
    TView* insert(std::unique_ptr<TView> view);
    template <class V>
    V* insert(std::unique_ptr<V> view) {
        V* raw = view.get();
        insert(std::unique_ptr<TView>(std::move(view)));
        return raw;
    }
    // Gives the view back to the caller (or to the program's disposal list).
    std::unique_ptr<TView> remove(TView* view);
    // Removes and disposes at the next safe moment.
    void destroy(TView* view);

    const std::vector<std::unique_ptr<TView>>& subviews() const { return views_; }
    TView* first() const { return views_.empty() ? nullptr : views_.front().get(); }
    TView* viewAfter(const TView* v) const;
    TView* viewBefore(const TView* v) const;
    void makeLast(TView* view);  // bring to the top of the drawing order
    void forEach(const std::function<void(TView*)>& f) const;
    TView* firstThat(const std::function<bool(TView*)>& f) const;
    // Top-most visible subview under a screen point.
    TView* viewAt(TPoint global) const;

    void setCurrent(TView* view);
    void selectNext(bool backwards);
    bool focusNext(bool backwards);  // like selectNext, but asks the current view first

    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    bool valid(std::uint16_t command) override;
    std::size_t dataSize() const override;
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;
    std::uint16_t getHelpCtx() override;
    void changeBounds(const TRect& bounds) override;
    std::uint16_t execute() override;
    void endModal(std::uint16_t command) override;
    virtual std::uint16_t execView(TView* view);
    // An event the modal loop handed out and no view took; dropped here.
    virtual void eventError(TEvent&) {}

    // Which pass of a key or command is running: hot keys of controls act in
    // post-process, when the focused control has not taken the key.
    enum class Phase { Focused, PreProcess, PostProcess };
    Phase eventPhase() const { return phase; }

  protected:
    std::vector<std::unique_ptr<TView>> views_;
    Phase phase = Phase::Focused;

  private:
    void deliver(TView* view, TEvent& event);
    // The front-most opaque view that fills all of clip: none below it shows.
    std::size_t frontFill(TPoint at, TRect clip) const;
    // Whether nothing of the i-th view shows within clip: it is hidden, or an
    // opaque view in front covers it. at: this group's top-left on the screen.
    bool hiddenInFront(std::size_t i, TPoint at, TRect clip) const;
};

}  // namespace framework
