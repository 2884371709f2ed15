// The names of the six historic combat missions of each historic craft, in
// the order of historicCompleted and historicScores; mission m is slot m - 1.
#pragma once
#include <array>
#include <string_view>

#include "pilot/pilot_record.h"

namespace editors {

using THistoricMissionNames = std::array<std::string_view, pilot::kHistoricMissionCount>;

inline constexpr std::array<THistoricMissionNames, pilot::kHistoricCraftCount>
    kHistoricMissionNames{{
        {"Dev's Sidestep", "Wingmen", "Sats", "Beat the Odds", "Mon Calamari", "Farlander's 1st"},
        {"Commerce Raid", "Gunnery Practice", "CRV Karinne", "Kessel", "Mytus VII", "Capture"},
        {"Depot Raid", "Squad Training", "Intercept T/B", "Attack Run", "Protect Fighters",
         "Deep Space Recon"},
        {"Proj. Shantipole", "Assault Convoy", "Capture Priam", "Attack on Shrike",
         "D-Star Surface", "D-Star Trench"},
    }};

}  // namespace editors
