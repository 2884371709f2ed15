// The system's commands in one table: per command its help context, its menu
// item (text, place, hot key and key text), the status line's hint, when it
// is enabled and the operation that carries it out. The menus, the dispatch,
// the enabled set and the hints are read from it.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "pilot/pilot_state.h"

namespace app {

class TPilotApp;

using TOperation = void (*)(TPilotApp&);

// Where a command's menu item stands; the menus keep the table's order.
enum class TMenuPlace : std::uint8_t {
    None,     // reached by keys or from other commands only
    System,   // the system menu
    Pilot,    // "Pilot"
    Edit,     // "Edit", above its tour submenu
    Tours,    // "Edit", "Tour of Duty"
    Revive,   // "Edit", below the tour submenu
    Bar,      // an item of the menu bar itself
    Windows,  // "Windows"
};

enum class TEnabled : std::uint8_t {
    Always,
    PilotLoaded,
    Unsaved,        // a pilot is loaded and has edits not saved
    PilotToRevive,  // a pilot is loaded whose status is not alive
};

struct TCommandInfo {
    std::uint16_t command;
    std::uint16_t helpCtx;
    std::string_view menuText;  // with its ~hot~ letter
    TMenuPlace place;
    bool separatorBefore;  // in its menu
    std::uint16_t hotKey;  // kbNoKey for none
    std::string_view keyText;
    std::string_view hint;  // shown while its help context is current
    TEnabled enabled;
    TOperation run;  // null when the framework carries it out
};

std::span<const TCommandInfo> CommandTable();
// The row of a command; null for a command not in the table.
const TCommandInfo* FindCommand(std::uint16_t command);
bool CommandEnabled(const TCommandInfo& info, const pilot::TPilotState& state);

}  // namespace app
