#include "app/pilot_status_line.h"

#include <utility>

#include "commands/ids.h"
#include "framework/commands.h"
#include "platform/keys.h"

using namespace platform;
using namespace framework;
using namespace commands;

namespace app {

namespace {

constexpr std::pair<std::uint16_t, std::string_view> kHints[] = {
    {hcDragging, "RESIZE/MOVE"},
    {hcAbout, "Who wrote this program, and which version it is"},
    {hcOpenPilot, "Open a pilot file"},
    {hcSavePilot, "Save pilot file"},
    {hcSavePilotAs, "Save pilot file to another name (clone)"},
    {hcEditTraining, "Proving Ground Levels and Scores"},
    {hcEditProfile, "Rank, Skill, & TOD Points"},
    {hcEditMedals, "Award or Revoke Medals"},
    {hcEditHistoric, "Historic Combat Mission Completes and Scores"},
    {hcEditAccuracy, "Tour of Duty Weapon Usage and Accuracy"},
    {hcEditVictories, "Tour of Duty Kills and Captures"},
    {hcEditTour1, "Tour of Duty I Status and Mission Scores"},
    {hcEditTour1 + 10, "Tour of Duty II Status and Mission Scores"},
    {hcEditTour1 + 20, "Tour of Duty III Status and Mission Scores"},
    {hcEditTour1 + 30, "Tour of Duty IV Status and Mission Scores"},
    {hcQuickRevive, "Revive pilot and restore TOD status"},
    {hcSummary, "Pilot file Summary"},
    {hcWriteSummary, "Output Summary to disk file"},
    {hcExit, "Exit TALVEN..."},
    {hcDosShell, "Shell to Dos"},
    {hcTourMenu, "Tour of Duty Information"},
    {hcSystemMenu, "Miscellaneous Information"},
    {hcPilotMenu, "Pilot File Commands"},
    {hcEditMenu, "Edit pilot file statistics"},
    {hcWindowsMenu, "This menu contains windowing features"},
    {hcTile, "Arrange desktop windows into tile pattern"},
    {hcCascade, "Arrange desktop windows into cascade pattern"},
    {hcResize, "Change current window size and/or position"},
    {hcZoom, "Toggle current window to full/normal size"},
    {hcNext, "Go to next window"},
    {hcPrev, "Go to previous window"},
    {hcClose, "Close current window"},
    {hcShiftKey, "[SHIFT] KEY"},
    {hcCtrlKey, "[CTRL] KEY"},
    {hcAltKey, "[ALT] KEY"},
};

}  // namespace

std::string_view PilotHint(std::uint16_t helpCtx) {
    for (const auto& [ctx, text] : kHints)
        if (ctx == helpCtx && !text.empty()) return text;
    return {};
}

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

TPilotStatusLine::TPilotStatusLine(const TRect& bounds)
    : TStatusLine(bounds, MakePilotStatusDefs()) {
    // F1 asks for help everywhere; it shows no text, so no status line changes.
    keysEverywhere = {{"", kbF1, cmHelp}};
}

std::string TPilotStatusLine::hint(std::uint16_t context) {
    return std::string(PilotHint(context));
}

}  // namespace app
