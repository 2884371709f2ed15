// The labels of the 24 craft rows as the victories dialog must show them,
// written out here, apart from the code's table.
#pragma once
inline constexpr const char* kExpectedCraftLabels[24] = {
    "X-wing:",         "Y-wing:",          "A-wing:",    "TIE Fighter:", "TIE Interceptor:",
    "TIE Bomber:",     "Assault Gunboat:", "Transport:", "Shuttle:",     "Tug:",
    "Container:",      "Freighter:",       "Calamari:",  "Nebulan B:",   "Corvette:",
    "Star Destroyer:", "TIE Advanced:",    "Mine:",      "Mine:",        "Mine:",
    "Mine:",           "Com Sat:",         "Com Sat:",   "Space Probe:"};
