// The system's own command numbers and help contexts, shared by the editors,
// the summary and the application shell. Numbers only: the layer uses no other.
#pragma once
#include <cstddef>
#include <cstdint>

namespace commands {

// Where a command here has a help context of its own below, that context is ten times the
// command's number: cmAbout 100 has hcAbout 1000, cmSummary 216 has hcSummary 2160.
inline constexpr std::uint16_t cmAbout = 100;
inline constexpr std::uint16_t cmLoadNamed = 101;
inline constexpr std::uint16_t cmOpenPilot = 110;
inline constexpr std::uint16_t cmSavePilot = 111;
inline constexpr std::uint16_t cmSavePilotAs = 112;
inline constexpr std::uint16_t cmEditTraining = 201;
inline constexpr std::uint16_t cmEditProfile = 202;
inline constexpr std::uint16_t cmEditMedals = 203;
inline constexpr std::uint16_t cmEditHistoric = 204;
inline constexpr std::uint16_t cmEditAccuracy = 205;
inline constexpr std::uint16_t cmEditVictories = 206;
// The eight tour numbers must stay consecutive, because TourCommand adds the tour's index to the
// first. The next number, 215, is already taken by cmQuickRevive.
inline constexpr std::uint16_t cmEditTour1 = 207;  // .. cmEditTour8 = 214
inline constexpr std::uint16_t cmEditTour8 = 214;
inline constexpr std::uint16_t cmQuickRevive = 215;
inline constexpr std::uint16_t cmSummary = 216;
inline constexpr std::uint16_t cmPrintSummary = 217;
inline constexpr std::uint16_t cmWriteSummary = 218;

inline constexpr std::uint16_t hcAbout = 1000;
inline constexpr std::uint16_t hcOpenPilot = 1100;
inline constexpr std::uint16_t hcSavePilot = 1110;
inline constexpr std::uint16_t hcSavePilotAs = 1120;
inline constexpr std::uint16_t hcEditTraining = 2010;
inline constexpr std::uint16_t hcEditProfile = 2020;
inline constexpr std::uint16_t hcEditMedals = 2030;
inline constexpr std::uint16_t hcEditHistoric = 2040;
inline constexpr std::uint16_t hcEditAccuracy = 2050;
inline constexpr std::uint16_t hcEditVictories = 2060;
inline constexpr std::uint16_t hcEditTour1 = 2070;  // tour t: 2070 + 10 * (t - 1)
inline constexpr std::uint16_t hcEditTour5 = 2110;
inline constexpr std::uint16_t hcEditTour8 = 2140;
inline constexpr std::uint16_t hcQuickRevive = 2150;
inline constexpr std::uint16_t hcSummary = 2160;
inline constexpr std::uint16_t hcWriteSummary = 2180;
// From here on the contexts do not follow the rule of ten times a command number in this header.
inline constexpr std::uint16_t hcExit = 4000;
inline constexpr std::uint16_t hcDosShell = 4001;
inline constexpr std::uint16_t hcTourMenu = 4002;
inline constexpr std::uint16_t hcSystemMenu = 5000;
inline constexpr std::uint16_t hcPilotMenu = 5001;
inline constexpr std::uint16_t hcEditMenu = 5002;
inline constexpr std::uint16_t hcWindowsMenu = 5003;
// These three lie near the top of the 16-bit range, far from the contexts derived from commands.
inline constexpr std::uint16_t hcAltKey = 65530;
inline constexpr std::uint16_t hcCtrlKey = 65531;
inline constexpr std::uint16_t hcShiftKey = 65532;

// The command and help context of tour t (0 = tour I .. 7 = tour VIII).
constexpr std::uint16_t TourCommand(std::size_t t) {
    // Valid for t up to 7: t = 4 gives 207 + 4 = 211, but t = 8 would give 215, another command.
    // The sum has the width of size_t, hence the cast.
    return static_cast<std::uint16_t>(cmEditTour1 + t);
}
constexpr std::uint16_t TourHelpContext(std::size_t t) {
    return static_cast<std::uint16_t>(hcEditTour1 + 10 * t);
}
// Ties the formulas to the named constants: 207 + 7 = 214, 2070 + 40 = 2110 and 2070 + 70 = 2140.
// Renumbering one end of a range alone stops the build.
static_assert(TourCommand(7) == cmEditTour8 && TourHelpContext(4) == hcEditTour5 &&
              TourHelpContext(7) == hcEditTour8);

}  // namespace commands
