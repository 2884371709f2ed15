// Dialogs: grey windows that run modally and end on OK, Cancel, Yes or No.
#pragma once
#include <string>

#include "framework/window.h"

namespace framework {

class TDialog : public TWindow {
  public:
    // Movable and closable, not resizable; gray dialog colours. Builders add
    // ofCentered to have it centred where it is inserted.
    TDialog(const TRect& bounds, std::string title);

    TPalette getPalette() const override;
    // The face of the dialog under its controls, then the controls.
    void draw(TDrawSurface& surface) override;
    bool opaque() const override { return true; }
    // Esc becomes cmCancel, Enter a cmDefault broadcast to the default button;
    // cmOK, cmCancel, cmYes and cmNo end the modal run.
    void handleEvent(TEvent& event) override;
    // Cancel is never refused; anything else asks every control. A modal dialog
    // that may end lets its histories record their lines (cmRecordHistory).
    bool valid(std::uint16_t command) override;
};

}  // namespace framework
