/*
 * Turns keys into queued commands and broadcasts, and ends the modal run when one of the closing
 * commands comes back through handleEvent. Whether a command is acceptable is a separate question,
 * answered by valid, which also sets off the recording of histories.
 */
#include "framework/dialog.h"

#include "platform/keys.h"

using namespace platform;

namespace framework {

TDialog::TDialog(const TRect& bounds, std::string aTitle)
    : TWindow(bounds, std::move(aTitle), wnNoNumber) {
    flags = wfMove | wfClose;
    growMode = 0;
    paletteKind = WindowPaletteKind::Gray;
}

TPalette TDialog::getPalette() const {
    return dialogPalette(paletteKind);
}

void TDialog::draw(TDrawSurface& s) {
    s.fill(0, 0, size.x, size.y, ' ', getColor(1));
    TWindow::draw(s);
}

void TDialog::handleEvent(TEvent& event) {
    // The base class goes first, so a key it has cleared no longer matches a case below.
    TWindow::handleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.keyDown.keyCode == kbEsc) {
                putEvent(TEvent::command(cmCancel));
                clearEvent(event);
            } else if (event.keyDown.keyCode == kbEnter) {
                putEvent(TEvent::broadcast(cmDefault));
                clearEvent(event);
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    // Outside a modal run the command stays uncleared, for whoever handles the
                    // event next.
                    if (getState(sfModal)) {
                        endModal(event.message.command);
                        clearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool TDialog::valid(std::uint16_t command) {
    if (command == cmCancel) return true;
    if (!TWindow::valid(command)) return false;
    // Ending for good: input lines with a history keep what was typed.
    if (getState(sfModal) && command != cmValid && command != cmReleasedFocus)
        message(this, evBroadcast, cmRecordHistory, nullptr);
    return true;
}

}  // namespace framework
