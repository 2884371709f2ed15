// The mission rows of the tours as the dialogs must show them: number cell
// and name of each row, row i beside score slot i.
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <vector>

// Supplies the expected text for tour mission lists as literals, so a check against it does not
// depend on the table that the program itself draws from. A caller passes a tour index and gets a
// fresh vector of number and name pairs, where the position in the vector carries the meaning and
// the number cell is only text to show. Tours 0 to 4 have fixed rows, and any other index gets
// numbered rows without names. No state is kept between calls.
struct ExpectedMission {
    // Text rather than an integer, because the second half of a two-part mission shows "--" here
    // and numbers below ten keep their leading zero.
    std::string number;
    std::string name;
};

// The index counts from zero. The length of the result differs by tour (12, 12, 14, 24, 24, and 25
// for the default), so callers should take it from the vector.
inline std::vector<ExpectedMission> ExpectedTourMissions(int tour) {
    switch (tour) {
        case 0:
            return {{"01", "Destroy Imperial Convoy"},       {"02", "ID Reconnaissance Mission"},
                    {"03", "Fly Point During Evacuation"},   {"04", "Protect Medical Frigate"},
                    {"05", "Ambush Imperial Supply Convoy"}, {"06", "Raid for R2 Units"},
                    {"07", "Recover Stolen X-wings"},        {"08", "Rescue Sullustan Tech Staff"},
                    {"09", "Diplomatic Summit at Sullust"},  {"10", "Rescue Sullustan Leader"},
                    {"11", "Capture Staff from Cygnus"},     {"12", "Recover Explosive Warhead"}};
        case 1:
            return {{"01", "Rescue from Star's End"},         {"02", "Rescue Wookie Slaves"},
                    {"03", "Attack Weapons Convoy"},          {"04", "Capture Stolen Freighter"},
                    {"05", "Protect Captured Satellites"},    {"06", "Ambush in the Cron Drift"},
                    {"07", "Protect a Disabled X-wing"},      {"08", "Stop Hyperdrive Replacement"},
                    {"09", "Take Out Intrepid's Escort"},     {"10", "Destroy the Intrepid"},
                    {"11", "Deliver Plans to Princess Leia"}, {"12", "Protect Princess Leia"}};
        case 2:
            return {{"01", "Guard Weapons Transfer"},     {"02", "Destroy Repair Dock"},
                    {"03", "Capture Military Transport"}, {"04", "Scramble!"},
                    {"05", "Intercept and Capture"},      {"06", "Destroy Imperial Base"},
                    {"07", "Destroy Priam's Escort"},     {"08", "Capture the Frigate Priam"},
                    {"09", "Capture Ethar I and II"},     {"10", "Guard Vital Supply Depot"},
                    {"11", "Defend the Independence"},    {"12", "Begin Death Star Assault"},
                    {"13", "Attack Death Star Surface"},  {"14", "Death Star Trench Run"}};
        // Twenty numbered missions fill 24 rows, since 06, 08, 12 and 16 each have a b) part with
        // a row of its own. Each such row moves the later ones down by one: "06" is at index 5,
        // its "--" at 6 and "07" at 7, and "20" ends up at index 23. An index therefore can't be
        // worked out as the number minus one.
        case 3:
            return {{"01", "Evacuate Yavin"},
                    {"02", "Provide Area Protection"},
                    {"03", "Evacuate Cruiser Maximus"},
                    {"04", "Protect Frigate Anvil"},
                    {"05", "Abandon Ship!"},
                    {"06", "a) Guard Repair Ops"},
                    {"--", "b) Protect Supply Cont."},
                    {"07", "Hide and Seek"},
                    {"08", "a) Clear Minefield"},
                    {"--", "b) Destroy Comm Area"},
                    {"09", "Guard Cargo Transfer"},
                    {"10", "Grain Snatch"},
                    {"11", "Capture Ghorin's Y-wings"},
                    {"12", "a) Raid Storage Area"},
                    {"--", "b) Corvette Alley"},
                    {"13", "Grain Exchange"},
                    {"14", "Confirm Grain Delivery"},
                    {"15", "Steal TIE Advanced"},
                    {"16", "a) Escort Base Convoy"},
                    {"--", "b) Support Allies"},
                    {"17", "Attack Frigate Red Wind"},
                    {"18", "Capture Imperial Gunboats"},
                    {"19", "Capture Imperial Corvette"},
                    {"20", "Defend Ram's Head"}};
        // Also 24 rows for twenty numbers, with the b) parts after 11, 14, 17 and 20, so the last
        // row is a "--". "Protect B-wing Delivery" stands at both index 2 and index 13, so a name
        // alone does not identify a row.
        case 4:
            return {{"01", "Protect B-wing Assembly"},   {"02", "Cover B-wing Evacuation"},
                    {"03", "Protect B-wing Delivery"},   {"04", "Destroy TIE Staging Area"},
                    {"05", "Destroy Weapons Base"},      {"06", "Prisoner Rescue"},
                    {"07", "Help Neutrals Out"},         {"08", "Escort VIP to Cruiser"},
                    {"09", "Guard Cargo Pickup"},        {"10", "Probe Capture"},
                    {"11", "a) Destroy Corvette Base"},  {"--", "b) Destroy Imperial Base"},
                    {"12", "Intercept Imperial Attack"}, {"13", "Protect B-wing Delivery"},
                    {"14", "a) Capture Imperial FRG"},   {"--", "b) Capture Imperial Off."},
                    {"15", "Escort B-wings on Attack"},  {"16", "Attack Probe Site"},
                    {"17", "a) Ambush Imperial Arms"},   {"--", "b) Disrupt TIE Delivery"},
                    {"18", "Destroy the Relentless!"},   {"19", "Operation \"Blunt Stick\""},
                    {"20", "a) Save the CRS Cathleen"},  {"--", "b) Escape to Hoth!"}};
        // Negative indexes land here as well as those from 5 up.
        default: {
            std::vector<ExpectedMission> rows;
            for (int r = 1; r <= 25; ++r) {
                // Room for two digits and the terminating null, which is enough up to 99; snprintf
                // would cut 100 down to "10".
                char number[3];
                std::snprintf(number, sizeof number, "%02d", r);
                // The buffer is copied into the row's string, so the next pass can overwrite it.
                rows.push_back({number, ""});
            }
            return rows;
        }
    }
}
