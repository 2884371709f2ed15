// Message boxes: a text and a row of buttons in a dialog sized to the text and
// centred on the desktop.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/dialog.h"

namespace framework {

enum : std::uint16_t {
    // Kind, in the low bits: the title.
    mfWarning = 0x0000,       // "Warning"
    mfError = 0x0001,         // "Error"
    mfInformation = 0x0002,   // "Information"
    mfConfirmation = 0x0003,  // "Confirm"
    // Buttons, shown in this order; the first one is the default.
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// The box for a text: a carriage return breaks a line (a line feed after it is
// skipped) and long lines wrap; desktopSize limits the width of the text.
std::unique_ptr<TDialog> makeMessageBox(std::string_view text, std::uint16_t options,
                                        TPoint desktopSize);

// Shows the box modally on the desktop of the running application and returns
// the command that ended it: cmYes, cmNo, cmOK, or cmCancel (Esc, the close
// icon, the Cancel button, or no application to show it).
std::uint16_t messageBox(std::string_view text, std::uint16_t options);

}  // namespace framework
