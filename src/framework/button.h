// Push buttons: a title with a hot letter on a coloured face with a shadow.
#pragma once
#include <cstdint>
#include <string>

#include "framework/view.h"

namespace framework {

enum : std::uint16_t {
    bfNormal = 0x00,
    bfDefault = 0x01,    // pressed by Enter while no other button has the focus
    bfLeftJust = 0x02,   // title at the left instead of centred
    bfBroadcast = 0x04,  // the command goes to the owner as a broadcast
};

class TButton : public TView {
  public:
    TButton(const TRect& bounds, std::string title, std::uint16_t command, std::uint16_t flags);

    std::string title;
    std::uint16_t command;
    std::uint16_t flags;
    // The button that Enter presses at the moment: the default one, or a focused one.
    bool amDefault;

    void draw(TDrawSurface& surface) override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    TPalette getPalette() const override;

    // Sends the command, unless it is disabled.
    virtual void press();
    // Greyed and muted while the application has the command disabled.
    bool enabled() const { return commandEnabled(command); }

  private:
    void makeDefault(bool enable);
    TRect face() const;
    bool down_ = false;  // held down by the mouse
};

}  // namespace framework
