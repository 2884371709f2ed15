// The texts that give the codes of a pilot record their meaning, shared by
// the editor dialogs and the summary report.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pilot/pilot_record.h"

namespace pilot {

// status: what the profile dialog shows, and what the summary says.
enum class PilotStatus : std::uint8_t { Active, Captured, Killed };
inline constexpr std::array<std::string_view, 3> kPilotStatusTexts{"Active", "Captured", "Killed"};
inline constexpr std::array<std::string_view, 3> kPilotStatusSummaryTexts{"Alive", "Captured",
                                                                          "Killed"};
static_assert(kPilotStatusTexts[std::size_t(PilotStatus::Captured)] == "Captured" &&
              kPilotStatusTexts[std::size_t(PilotStatus::Killed)] == "Killed");

// rank, the same in the dialog and the summary.
inline constexpr std::array<std::string_view, 6> kRankTexts{
    "Flight Cadet", "Flight Officer", "Lieutenant", "Captain", "Commander", "General"};

// medals, one flag byte each; entries 5 and 6 share a text but are separate bytes.
inline constexpr std::array<std::string_view, kMedalCount> kMedalNames{
    "Corellian Cross", "Mantooine Medallion", "Star of Alderaan",  "Shield of Yavin",
    "Talons of Hoth",  "** Future Medal **",  "** Future Medal **"};

inline constexpr std::array<std::string_view, 7> kKalidorCrescentTexts{
    "None",         "Plain Crescent", "Bronze Cluster", "Silver Talons", "Silver Scimitar",
    "Golden Wings", "Diamond Eyes"};

// trainingLevels / trainingScores rows. The proving grounds dialog marks the
// hot keys of the first four ("~X~-wing"); the two reserved rows have none.
inline constexpr std::array<std::string_view, kTrainingRowCount> kTrainingRowNames{
    "X-wing", "Y-wing", "A-wing", "B-wing", "Reserved", "Reserved"};

// historicScores / historicCompleted craft.
inline constexpr std::array<std::string_view, kHistoricCraftCount> kHistoricCraftNames{
    "X-wing", "Y-wing", "A-wing", "B-wing"};

// tourStatus, the same in the dialogs and the summary.
enum class TourStatus : std::uint8_t { Inactive, Active, Incomplete, Complete };
inline constexpr std::array<std::string_view, 4> kTourStatusTexts{"Inactive", "Active",
                                                                  "Incomplete", "Complete"};
static_assert(kTourStatusTexts[std::size_t(TourStatus::Incomplete)] == "Incomplete" &&
              kTourStatusTexts[std::size_t(TourStatus::Complete)] == "Complete");

struct TTourInfo {
    std::string_view roman;
    int usedSlots;  // tourScores[t][0 .. usedSlots-1] hold missions 1..usedSlots
};

inline constexpr std::array<TTourInfo, kTourCount> kTours{{{"I", 12},
                                                           {"II", 12},
                                                           {"III", 14},
                                                           {"IV", 24},
                                                           {"V", 24},
                                                           {"VI", 25},
                                                           {"VII", 25},
                                                           {"VIII", 25}}};

// todKills / todCaptures index: the label in the victories dialog and the
// name in the summary. Mines (17..20) and com sats (21, 22) repeat their
// texts but are separate counts.
struct TCraftType {
    std::string_view dialogLabel;
    std::string_view summaryName;
};

inline constexpr std::array<TCraftType, kCraftTypeCount> kCraftTypes{{
    {"X-wing:", "X-wing"},
    {"Y-wing:", "Y-wing"},
    {"A-wing:", "A-wing"},
    {"TIE Fighter:", "TIE Fighter"},
    {"TIE Interceptor:", "TIE Interceptor"},
    {"TIE Bomber:", "TIE Bomber"},
    {"Assault Gunboat:", "Gunboat"},
    {"Transport:", "Transport"},
    {"Shuttle:", "Shuttle"},
    {"Tug:", "Tug"},
    {"Container:", "Container"},
    {"Freighter:", "Freighter"},
    {"Calamari:", "Calamari"},
    {"Nebulan B:", "Nebulan B"},
    {"Corvette:", "Corvette"},
    {"Star Destroyer:", "Star Destroyer"},
    {"TIE Advanced:", "TIE Advanced"},
    {"Mine:", "Mine"},
    {"Mine:", "Mine"},
    {"Mine:", "Mine"},
    {"Mine:", "Mine"},
    {"Com Sat:", "Com Sat"},
    {"Com Sat:", "Com Sat"},
    {"Space Probe:", "Space Probe"},
}};

static_assert(std::all_of(kTours.begin(), kTours.end(), [](const TTourInfo& t) {
    return t.usedSlots > 0 && t.usedSlots <= static_cast<int>(kTourScoreSlotCount);
}));

}  // namespace pilot
