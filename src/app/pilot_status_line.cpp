/*
 * Supplies the application's status line with its key items and its hints. The constructor passes
 * the base class a table of definitions chosen by help context, then adds a key that belongs to no
 * single definition. Hints are found by help context too, first among the commands and then in a
 * short list for menus, dragging and the shift keys.
 */
#include "app/pilot_status_line.h"

#include <utility>

#include "app/command_table.h"
#include "commands/ids.h"
#include "framework/commands.h"
#include "platform/keys.h"

using namespace platform;
using namespace framework;
using namespace commands;

namespace app {

namespace {

// The hints of help contexts that belong to no command (command_table.cpp
// holds the commands' hints).
constexpr std::pair<std::uint16_t, std::string_view> kContextHints[] = {
    {hcDragging, "RESIZE/MOVE"},
    {hcTourMenu, "Tour of Duty Information"},
    {hcSystemMenu, "Miscellaneous Information"},
    {hcPilotMenu, "Pilot File Commands"},
    {hcEditMenu, "Edit pilot file statistics"},
    {hcWindowsMenu, "This menu contains windowing features"},
    {hcShiftKey, "[SHIFT] KEY"},
    {hcCtrlKey, "[CTRL] KEY"},
    {hcAltKey, "[ALT] KEY"},
};

}  // namespace

std::string_view PilotHint(std::uint16_t helpCtx) {
    // A matching command with an empty hint does not end the search: a later row with the same
    // context, or the list below, can still supply the text.
    for (const TCommandInfo& c : CommandTable())
        if (c.helpCtx == helpCtx && !c.hint.empty()) return c.hint;
    for (const auto& [ctx, text] : kContextHints)
        if (ctx == helpCtx) return text;
    return {};
}

// The arrows are the code page 437 bytes 18h..1Bh. The items for moving and resizing have 0 as key
// and as command, being plain reminders.
std::vector<TStatusDef> MakePilotStatusDefs() {
    const std::uint16_t altX = altLetterCode('X');
    return {
        {hcDragging,
         hcDragging,
         {{"~\x18\x19\x1A\x1B~:Move,", 0, 0},
          {"~Shift-\x18\x19\x1A\x1B~:Resize,", 0, 0},
          {"~Enter~:Done,", 0, 0},
          {"~Esc~:Cancel", 0, 0}}},
        {hcAltKey,
         hcAltKey,
         {{"~X~:Exit", altX, cmQuit}, {"~O~:Open", altLetterCode('O'), cmOpenPilot}}},
        {0,
         0,
         {{"~Alt-X~ Exit", altX, cmQuit},
          {"~F2~:Save", kbF2, cmSavePilot},
          {"~F3~:Open", kbF3, cmOpenPilot},
          {"~F10~:Menu", kbF10, cmMenu}}},
        {hcSummary,
         hcSummary,
         {{"~Alt-X~ Exit", altX, cmQuit},
          {"~F7~:Print", kbF7, cmPrintSummary},
          {"~F8~:Write to File", kbF8, cmWriteSummary},
          {"~F10~:Menu", kbF10, cmMenu}}},
    };
}

// The assignment replaces the whole list, so a further key of this kind belongs beside F1 in the
// same braces.
TPilotStatusLine::TPilotStatusLine(const TRect& bounds)
    : TStatusLine(bounds, MakePilotStatusDefs()) {
    // F1 asks for help everywhere; it shows no text, so no status line changes.
    keysEverywhere = {{"", kbF1, cmHelp}};
}

std::string TPilotStatusLine::hint(std::uint16_t context) {
    return std::string(PilotHint(context));
}

}  // namespace app
