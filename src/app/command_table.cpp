/*
 * Holds the commands as rows of one constant array, checked at compile time, and answers questions
 * about them. The tour rows come from the TourRow template and the others are written out. Callers
 * take the rows from CommandTable or a single one from FindCommand, and CommandEnabled weighs a
 * row against the present pilot state. The array never changes, so spans and pointers into it stay
 * valid for the whole run.
 */
#include "app/command_table.h"

#include <array>
#include <cstddef>
#include <utility>

#include "app/pilot_app.h"
#include "commands/ids.h"
#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/medals_dialog.h"
#include "editors/profile_dialog.h"
#include "editors/quick_revive.h"
#include "editors/tour_dialog.h"
#include "editors/tour_table.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "framework/commands.h"
#include "pilot/revive.h"
#include "platform/keys.h"
#include "summary/summary_commands.h"

using namespace platform;
using namespace framework;
using namespace commands;
using namespace editors;
using namespace summary;

namespace app {

namespace {

using enum TMenuPlace;
using enum TEnabled;

// Indexed by tour from 0, in step with the key codes that TourRow makes from '1' + T. More texts
// than kTourCount would not compile; fewer would leave empty ones at the end.
constexpr std::array<std::string_view, pilot::kTourCount> kTourKeyTexts{
    "Alt-1", "Alt-2", "Alt-3", "Alt-4", "Alt-5", "Alt-6", "Alt-7", "Alt-8"};

// T is the tour counted from 0. It is a template parameter so that the lambda can use it without a
// capture: only a lambda that captures nothing converts to the plain function pointer TOperation.
// Hint and enabled are passed in because they differ between the tours.
template <std::size_t T>
constexpr TCommandInfo TourRow(std::string_view hint, TEnabled enabled) {
    // TourRow<2>, for instance, is the third tour: '1' + 2 is '3', so its hot key is Alt-3, its
    // key text the third of kTourKeyTexts, and EditTour gets 2. The separator stands before tour 0
    // alone, below the accuracy and victories items that come earlier in the same menu.
    return {TourCommand(T),
            TourHelpContext(T),
            kTourTable[T].menuText,
            Tours,
            T == 0,
            altDigitCode(char('1' + T)),
            kTourKeyTexts[T],
            hint,
            enabled,
            [](TPilotApp& a) { EditTour(a, a.state, int(T)); }};
}

// Tours 5 to 8 are enabled without a pilot, as they always were.
// clang-format off
// NOLINTNEXTLINE(readability-function-size): a table
constexpr std::array kCommands{
    //            command          help context     menu text          place    sep    hot key            key text  hint
    TCommandInfo{cmAbout,          hcAbout,         "~A~bout...",      System,  false, kbNoKey,           "",       "Who wrote this program, and which version it is", Always,
                 [](TPilotApp& a) { a.ShowAbout(); }},
    TCommandInfo{cmLoadNamed,      hcNoContext,     "",                None,    false, kbNoKey,           "",       "",                                            Always,
                 [](TPilotApp& a) { a.LoadPilot(); }},
    TCommandInfo{cmOpenPilot,      hcOpenPilot,     "~O~pen",          Pilot,   false, kbF3,              "F3",     "Open a pilot file",                           Always,
                 [](TPilotApp& a) { a.OpenPilot(); }},
    TCommandInfo{cmSavePilot,      hcSavePilot,     "~S~ave",          Pilot,   false, kbF2,              "F2",     "Save pilot file",                             Unsaved,
                 [](TPilotApp& a) { a.SavePilot(); }},
    TCommandInfo{cmSavePilotAs,    hcSavePilotAs,   "Save ~A~s",       Pilot,   false, kbNoKey,           "",       "Save pilot file to another name (clone)",     PilotLoaded,
                 [](TPilotApp& a) { a.SavePilotAs(); }},
    TCommandInfo{cmDosShell,       hcDosShell,      "~D~OS",           Pilot,   true,  kbNoKey,           "",       "Shell to Dos",                                Always, nullptr},
    TCommandInfo{cmQuit,           hcExit,          "E~x~it",          Pilot,   false, altLetterCode('X'), "Alt-X", "Exit TALVEN...",                              Always, nullptr},
    TCommandInfo{cmEditProfile,    hcEditProfile,   "Pro~f~ile",       Edit,    false, altLetterCode('F'), "Alt-F", "Rank, Skill, & TOD Points",                   PilotLoaded,
                 [](TPilotApp& a) { EditProfile(a, a.state); }},
    TCommandInfo{cmEditMedals,     hcEditMedals,    "~M~edals",        Edit,    false, altLetterCode('M'), "Alt-M", "Award or Revoke Medals",                      PilotLoaded,
                 [](TPilotApp& a) { EditMedals(a, a.state); }},
    TCommandInfo{cmEditTraining,   hcEditTraining,  "~T~raining",      Edit,    true,  altLetterCode('T'), "Alt-T", "Proving Ground Levels and Scores",            PilotLoaded,
                 [](TPilotApp& a) { EditTraining(a, a.state); }},
    TCommandInfo{cmEditHistoric,   hcEditHistoric,  "~H~istoric",      Edit,    false, altLetterCode('H'), "Alt-H", "Historic Combat Mission Completes and Scores", PilotLoaded,
                 [](TPilotApp& a) { EditHistoric(a, a.state); }},
    TCommandInfo{cmEditAccuracy,   hcEditAccuracy,  "~A~ccuracy",      Tours,   false, altLetterCode('A'), "Alt-A", "Tour of Duty Weapon Usage and Accuracy",      PilotLoaded,
                 [](TPilotApp& a) { EditAccuracy(a, a.state); }},
    TCommandInfo{cmEditVictories,  hcEditVictories, "~V~ictories",     Tours,   false, altLetterCode('V'), "Alt-V", "Tour of Duty Kills and Captures",             PilotLoaded,
                 [](TPilotApp& a) { EditVictories(a, a.state); }},
    TourRow<0>("Tour of Duty I Status and Mission Scores", PilotLoaded),
    TourRow<1>("Tour of Duty II Status and Mission Scores", PilotLoaded),
    TourRow<2>("Tour of Duty III Status and Mission Scores", PilotLoaded),
    TourRow<3>("Tour of Duty IV Status and Mission Scores", PilotLoaded),
    TourRow<4>("", Always),
    TourRow<5>("", Always),
    TourRow<6>("", Always),
    TourRow<7>("", Always),
    TCommandInfo{cmQuickRevive,    hcQuickRevive,   "Quick ~R~evive",  Revive,  false, altLetterCode('R'), "Alt-R", "Revive pilot and restore TOD status",         PilotToRevive,
                 [](TPilotApp& a) { QuickRevive(a, a.state); }},
    TCommandInfo{cmSummary,        hcSummary,       "~S~ummary",       Bar,     false, kbNoKey,           "",       "Pilot file Summary",                          PilotLoaded,
                 [](TPilotApp& a) { ShowSummary(a, a.state); }},
    TCommandInfo{cmPrintSummary,   hcNoContext,     "",                None,    false, kbNoKey,           "",       "",                                            Always,
                 [](TPilotApp& a) { PrintSummary(a); }},
    TCommandInfo{cmWriteSummary,   hcWriteSummary,  "",                None,    false, kbNoKey,           "",       "Output Summary to disk file",                 Always,
                 [](TPilotApp& a) { WriteSummary(a, a.state); }},
    TCommandInfo{cmTile,           hcTile,          "~T~ile",          Windows, false, kbNoKey,           "",       "Arrange desktop windows into tile pattern",   Always, nullptr},
    TCommandInfo{cmCascade,        hcCascade,       "C~a~scade",       Windows, false, kbNoKey,           "",       "Arrange desktop windows into cascade pattern", Always, nullptr},
    TCommandInfo{cmResize,         hcResize,        "~S~ize/Move",     Windows, true,  kbCtrlF5,          "Ctrl+F5", "Change current window size and/or position", Always, nullptr},
    TCommandInfo{cmZoom,           hcZoom,          "~Z~oom",          Windows, false, kbF5,              "F5",     "Toggle current window to full/normal size",   Always, nullptr},
    TCommandInfo{cmNext,           hcNext,          "~N~ext",          Windows, false, kbF6,              "F6",     "Go to next window",                           Always, nullptr},
    TCommandInfo{cmPrev,           hcPrev,          "~P~revious",      Windows, false, kbShiftF6,         "Shift+F6", "Go to previous window",                     Always, nullptr},
    TCommandInfo{cmClose,          hcClose,         "~C~lose",         Windows, false, kbAltF3,           "Alt+F3", "Close current window",                        Always, nullptr},
};
// clang-format on

// A command has one row, and a help context one hint.
static_assert([] {
    // Compares each row with those after it, so every pair is met once, and a clash stops the
    // build. Without this a second row for a command would go unnoticed, as FindCommand returns
    // the first match.
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        for (std::size_t j = i + 1; j < kCommands.size(); ++j) {
            if (kCommands[i].command == kCommands[j].command) return false;
            // hcNoContext may be shared, as cmLoadNamed and cmPrintSummary share it; another
            // context on two rows would leave it open which hint belongs to it.
            if (kCommands[i].helpCtx != hcNoContext && kCommands[i].helpCtx == kCommands[j].helpCtx)
                return false;
        }
    return true;
}());

}  // namespace

// The rows come in the order written above, the tours between Victories and Quick Revive. Some,
// such as cmQuit and cmZoom, have a null run, which a caller must test before calling it.
std::span<const TCommandInfo> CommandTable() {
    return kCommands;
}

// A null result differs from a row whose run is null: cmZoom is found, with its menu text and F5,
// though it has no operation here. The pointer leads to the row in the table itself, not to a
// copy.
const TCommandInfo* FindCommand(std::uint16_t command) {
    for (const TCommandInfo& c : kCommands)
        if (c.command == command) return &c;
    return nullptr;
}

bool CommandEnabled(const TCommandInfo& info, const pilot::TPilotState& state) {
    // There is no default, so a compiler that warns about unhandled enumerators points here when
    // TEnabled gets a new one.
    switch (info.enabled) {
        case Always:
            return true;
        case PilotLoaded:
            return state.pilotLoaded;
        case Unsaved:
            // An edited pilot gives true until pilotSaved is set again. pilotLoaded is tested as
            // well, so pilotSaved has no say while no pilot is loaded.
            return state.pilotLoaded && !state.pilotSaved;
        case PilotToRevive:
            // pilotLoaded comes first, so the record is not judged when no pilot is loaded. The
            // --revive command uses NeedsRevive too, so the menu and the command line agree on who
            // can be revived.
            return state.pilotLoaded && pilot::NeedsRevive(state.pilot);
    }
    // Reached only by a value outside the enumerators; such a row stays disabled.
    return false;
}

}  // namespace app
