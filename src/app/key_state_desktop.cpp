/*
 * Chooses the desktop's help context in a fixed order: a held Shift wins over Ctrl, Ctrl over Alt,
 * and with none held the base class answers, unless nothing but the background is current, which
 * gives 0.
 */
#include "app/key_state_desktop.h"

#include "commands/ids.h"
#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;
using namespace framework;
using namespace commands;

namespace app {

std::uint16_t TKeyStateDesktop::getHelpCtx() {
    // The own help context remembers the key state.
    if (helpCtx == 0 || helpCtx == hcShiftKey || helpCtx == hcCtrlKey || helpCtx == hcAltKey) {
        TProgram* app = program();
        // With no program to ask, no key counts as held, so a remembered context is cleared below.
        std::uint8_t shift = app ? app->shiftState() : 0;
        if (shift & (kbRightShift | kbLeftShift))
            helpCtx = hcShiftKey;
        else if (shift & kbCtrlShift)
            helpCtx = hcCtrlKey;
        else if (shift & kbAltShift)
            helpCtx = hcAltKey;
        else
            helpCtx = 0;
    }
    if (helpCtx == hcAltKey || helpCtx == hcCtrlKey || helpCtx == hcShiftKey) return helpCtx;
    if (current && current != background) return TDeskTop::getHelpCtx();
    return 0;
}

}  // namespace app
