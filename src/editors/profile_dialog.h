// The general pilot profile: status, rank, skill rating and tour of duty points.
#pragma once
#include <memory>

#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "pilot/pilot_state.h"

namespace editors {

struct TProfileDialog {
    std::unique_ptr<framework::TDialog> dialog;
    framework::TScrollBar* skillBar =
        nullptr;  // owned by the dialog; read directly, not through data
};

TProfileDialog MakeProfileDialog();
void EditProfile(framework::TProgram& app, pilot::TPilotState& state);

}  // namespace editors
