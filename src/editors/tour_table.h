// The eight tour of duty dialogs are one design driven by this table: per
// tour its title, help context, layout, bounds, operation count, mission
// rows, and the geometry and texts of its views; plus the tour transfer
// record in its two field orders and the copies to and from the record.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "commands/ids.h"
#include "editors/conversions.h"
#include "framework/geometry.h"
#include "pilot/pilot_record.h"

namespace editors {

// Bounds of views are in cells from the dialog's top-left corner, frame
// included, right and bottom exclusive.
using framework::TRect;

enum class TTourLayout : std::uint8_t { SingleColumn, Wide, NumbersOnly };

// Where the status cluster stands among the data controls; the wide layout
// inserts it after the score inputs.
enum class TTourOrder : std::uint8_t { StatusFirst, StatusLast };

// One row of a tour's list. number is "01".."25" or "--" for the second of
// two alternatives of one operation; name is empty in the numbers-only tours.
struct TTourMission {
    std::string_view number;
    std::string_view name;
};

// A column of score inputs: row firstRow + k sits at (left, top + k, right, top + k + 1).
struct TScoreColumn {
    int left, right, top;
    int firstRow, rows;
};

enum class TTourTextKind : std::uint8_t { Numbers, Names };

// A coloured text beside a column: the number cells of rows firstRow ..
// firstRow + rows - 1 run together ("0102--"), or their names joined by CR.
struct TTourText {
    TTourTextKind kind;
    int firstRow, rows;
    TRect bounds;
    std::uint8_t color;
};

inline constexpr std::uint8_t kTourNumberColor = 0x0C;
inline constexpr std::uint8_t kTourNameColor = 0x0A;

inline constexpr std::string_view kLastOperationLabel = "Last ~C~ompleted Operation:";
inline constexpr std::string_view kHighestOpLabel = "Highest Op. in ~H~istoric Missions:";
inline constexpr std::string_view kTourStatusLabel = "~S~tatus:";  // items: kTourStatusTexts

inline constexpr TInputRange kTourScoreInput{10, 0, kLongintMax};

// Rows of the wide layout (tours IV and V).
inline constexpr std::size_t kWideTourRows = 24;

// Bounds of the views every layout has.
struct TTourControls {
    TRect lastOperationInput, lastOperationLabel;
    TRect highestOpInput, highestOpLabel;
    TRect statusCluster, statusLabel;
    TRect okButton, cancelButton;
    std::span<const TScoreColumn> scoreColumns;  // first column first
};

struct TTourDialogInfo {
    std::string_view menuText;
    std::string_view title;
    std::uint16_t command;
    std::uint16_t helpCtx;
    TTourLayout layout;
    TRect bounds;                            // centred on the desktop, so only the size counts
    int operationCount;                      // M: the upper limit of both operation inputs
    std::span<const TTourMission> missions;  // row i uses score slot i
    TTourControls controls;
    std::span<const TTourText> texts;  // inserted after the buttons, in this order

    constexpr std::size_t rowCount() const { return missions.size(); }
    constexpr TTourOrder order() const {
        return layout == TTourLayout::Wide ? TTourOrder::StatusLast : TTourOrder::StatusFirst;
    }
};

// Mission rows of each tour.
inline constexpr std::array<TTourMission, 12> kTourIMissions{{
    {"01", "Destroy Imperial Convoy"},
    {"02", "ID Reconnaissance Mission"},
    {"03", "Fly Point During Evacuation"},
    {"04", "Protect Medical Frigate"},
    {"05", "Ambush Imperial Supply Convoy"},
    {"06", "Raid for R2 Units"},
    {"07", "Recover Stolen X-wings"},
    {"08", "Rescue Sullustan Tech Staff"},
    {"09", "Diplomatic Summit at Sullust"},
    {"10", "Rescue Sullustan Leader"},
    {"11", "Capture Staff from Cygnus"},
    {"12", "Recover Explosive Warhead"},
}};

inline constexpr std::array<TTourMission, 12> kTourIIMissions{{
    {"01", "Rescue from Star's End"},
    {"02", "Rescue Wookie Slaves"},
    {"03", "Attack Weapons Convoy"},
    {"04", "Capture Stolen Freighter"},
    {"05", "Protect Captured Satellites"},
    {"06", "Ambush in the Cron Drift"},
    {"07", "Protect a Disabled X-wing"},
    {"08", "Stop Hyperdrive Replacement"},
    {"09", "Take Out Intrepid's Escort"},
    {"10", "Destroy the Intrepid"},
    {"11", "Deliver Plans to Princess Leia"},
    {"12", "Protect Princess Leia"},
}};

inline constexpr std::array<TTourMission, 14> kTourIIIMissions{{
    {"01", "Guard Weapons Transfer"},
    {"02", "Destroy Repair Dock"},
    {"03", "Capture Military Transport"},
    {"04", "Scramble!"},
    {"05", "Intercept and Capture"},
    {"06", "Destroy Imperial Base"},
    {"07", "Destroy Priam's Escort"},
    {"08", "Capture the Frigate Priam"},
    {"09", "Capture Ethar I and II"},
    {"10", "Guard Vital Supply Depot"},
    {"11", "Defend the Independence"},
    {"12", "Begin Death Star Assault"},
    {"13", "Attack Death Star Surface"},
    {"14", "Death Star Trench Run"},
}};

// Tours IV and V: 20 operations in 24 rows, each alternative with its own row and slot.
inline constexpr std::array<TTourMission, kWideTourRows> kTourIVMissions{{
    {"01", "Evacuate Yavin"},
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
    {"20", "Defend Ram's Head"},
}};

inline constexpr std::array<TTourMission, kWideTourRows> kTourVMissions{{
    {"01", "Protect B-wing Assembly"},   {"02", "Cover B-wing Evacuation"},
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
    {"20", "a) Save the CRS Cathleen"},  {"--", "b) Escape to Hoth!"},
}};

// Tours VI to VIII: numbered rows without names.
inline constexpr std::array<TTourMission, pilot::kTourScoreSlotCount> kNumberedMissions{{
    {"01", ""}, {"02", ""}, {"03", ""}, {"04", ""}, {"05", ""}, {"06", ""}, {"07", ""},
    {"08", ""}, {"09", ""}, {"10", ""}, {"11", ""}, {"12", ""}, {"13", ""}, {"14", ""},
    {"15", ""}, {"16", ""}, {"17", ""}, {"18", ""}, {"19", ""}, {"20", ""}, {"21", ""},
    {"22", ""}, {"23", ""}, {"24", ""}, {"25", ""},
}};

// Score columns and the views around them, per layout.
inline constexpr std::array<TScoreColumn, 1> kSingle12Scores{{{37, 46, 5, 0, 12}}};
inline constexpr std::array<TScoreColumn, 1> kSingle14Scores{{{37, 46, 5, 0, 14}}};
inline constexpr std::array<TScoreColumn, 2> kWideScores{{{30, 39, 4, 0, 15}, {70, 79, 4, 15, 9}}};
inline constexpr std::array<TScoreColumn, 2> kNumbersScores{
    {{6, 15, 5, 0, 13}, {21, 30, 5, 13, 12}}};

// clang-format off
//                                          last op input    its label       highest op input  its label       status cluster    its label         Ok                Cancel
inline constexpr TTourControls kSingle12Controls{{29, 2, 33, 3}, {2, 2, 28, 3}, {37, 3, 41, 4}, {2, 3, 36, 4},  {48, 4, 64, 8},   {47, 3, 55, 4},   {52, 13, 64, 15}, {52, 15, 64, 17}, kSingle12Scores};
inline constexpr TTourControls kSingle14Controls{{29, 2, 33, 3}, {2, 2, 28, 3}, {37, 3, 41, 4}, {2, 3, 36, 4},  {48, 4, 64, 8},   {47, 3, 55, 4},   {52, 15, 64, 17}, {52, 17, 64, 19}, kSingle14Scores};
inline constexpr TTourControls kWideControls{    {29, 2, 33, 3}, {2, 2, 28, 3}, {70, 2, 74, 3}, {35, 2, 69, 3}, {44, 15, 60, 19}, {43, 14, 51, 15}, {65, 15, 77, 17}, {65, 17, 77, 19}, kWideScores};
inline constexpr TTourControls kNumbersControls{ {29, 2, 33, 3}, {2, 2, 28, 3}, {37, 3, 41, 4}, {2, 3, 36, 4},  {33, 6, 49, 10},  {32, 5, 40, 6},   {35, 12, 47, 14}, {35, 14, 47, 16}, kNumbersScores};
// clang-format on

// The coloured texts of each tour; a column's names are split where one text
// would pass 255 characters.
inline constexpr std::array<TTourText, 3> kTour12Texts{{
    {TTourTextKind::Numbers, 0, 12, {3, 5, 5, 17}, kTourNumberColor},
    {TTourTextKind::Names, 0, 9, {6, 5, 36, 14}, kTourNameColor},
    {TTourTextKind::Names, 9, 3, {6, 14, 36, 17}, kTourNameColor},
}};
inline constexpr std::array<TTourText, 3> kTourIIITexts{{
    {TTourTextKind::Numbers, 0, 14, {3, 5, 5, 19}, kTourNumberColor},
    {TTourTextKind::Names, 0, 10, {6, 5, 36, 15}, kTourNameColor},
    {TTourTextKind::Names, 10, 4, {6, 15, 36, 19}, kTourNameColor},
}};
inline constexpr std::array<TTourText, 5> kTourIVTexts{{
    {TTourTextKind::Numbers, 0, 15, {1, 4, 3, 19}, kTourNumberColor},
    {TTourTextKind::Names, 0, 12, {4, 4, 29, 16}, kTourNameColor},
    {TTourTextKind::Names, 12, 3, {4, 16, 29, 19}, kTourNameColor},
    {TTourTextKind::Numbers, 15, 9, {41, 4, 43, 13}, kTourNumberColor},
    {TTourTextKind::Names, 15, 9, {44, 4, 69, 13}, kTourNameColor},
}};
inline constexpr std::array<TTourText, 5> kTourVTexts{{
    {TTourTextKind::Numbers, 0, 15, {1, 4, 3, 19}, kTourNumberColor},
    {TTourTextKind::Names, 0, 10, {4, 4, 29, 14}, kTourNameColor},
    {TTourTextKind::Names, 10, 5, {4, 14, 29, 19}, kTourNameColor},
    {TTourTextKind::Numbers, 15, 9, {41, 4, 43, 13}, kTourNumberColor},
    {TTourTextKind::Names, 15, 9, {44, 4, 69, 13}, kTourNameColor},
}};
inline constexpr std::array<TTourText, 2> kNumbersTexts{{
    {TTourTextKind::Numbers, 0, 13, {3, 5, 5, 18}, kTourNumberColor},
    {TTourTextKind::Numbers, 13, 12, {18, 5, 20, 17}, kTourNumberColor},
}};

// Tour t (0 = tour I) is kTourTable[t].
// clang-format off
inline constexpr std::array<TTourDialogInfo, pilot::kTourCount> kTourTable{{
    // menu item                      title                command                   help context                  layout                     bounds           M   missions          controls           texts
    {"Tour ~1~: A New Ally",          "Tour of Duty I",    commands::TourCommand(0), commands::TourHelpContext(0), TTourLayout::SingleColumn, {6, 2, 73, 21},  12, kTourIMissions,   kSingle12Controls, kTour12Texts},
    {"Tour ~2~: The Great Search",    "Tour of Duty II",   commands::TourCommand(1), commands::TourHelpContext(1), TTourLayout::SingleColumn, {6, 2, 73, 21},  12, kTourIIMissions,  kSingle12Controls, kTour12Texts},
    {"Tour ~3~: The Gathering Storm", "Tour of Duty III",  commands::TourCommand(2), commands::TourHelpContext(2), TTourLayout::SingleColumn, {6, 1, 73, 22},  14, kTourIIIMissions, kSingle14Controls, kTourIIITexts},
    {"Tour ~4~: Imperial Pursuit",    "Tour of Duty IV",   commands::TourCommand(3), commands::TourHelpContext(3), TTourLayout::Wide,         {0, 1, 80, 22},  20, kTourIVMissions,  kWideControls,     kTourIVTexts},
    {"Tour ~5~: B-Wing",              "Tour of Duty V",    commands::TourCommand(4), commands::TourHelpContext(4), TTourLayout::Wide,         {0, 1, 80, 22},  20, kTourVMissions,   kWideControls,     kTourVTexts},
    {"Tour ~6~",                      "Tour of Duty VI",   commands::TourCommand(5), commands::TourHelpContext(5), TTourLayout::NumbersOnly,  {14, 1, 66, 21}, 25, kNumberedMissions, kNumbersControls, kNumbersTexts},
    {"Tour ~7~",                      "Tour of Duty VII",  commands::TourCommand(6), commands::TourHelpContext(6), TTourLayout::NumbersOnly,  {14, 1, 66, 21}, 25, kNumberedMissions, kNumbersControls, kNumbersTexts},
    {"Tour ~8~",                      "Tour of Duty VIII", commands::TourCommand(7), commands::TourHelpContext(7), TTourLayout::NumbersOnly,  {14, 1, 66, 21}, 25, kNumberedMissions, kNumbersControls, kNumbersTexts},
}};
// clang-format on

// The transfer record and the copies rely on these.
constexpr bool ScoreColumnsCoverRows(const TTourDialogInfo& info) {
    int next = 0;
    for (const TScoreColumn& c : info.controls.scoreColumns) {
        if (c.firstRow != next || c.rows <= 0) return false;
        next += c.rows;
    }
    return next == static_cast<int>(info.rowCount());
}
static_assert([] {
    for (const TTourDialogInfo& s : kTourTable) {
        if (s.rowCount() == 0 || s.rowCount() > pilot::kTourScoreSlotCount) return false;
        if (s.order() == TTourOrder::StatusLast && s.rowCount() != kWideTourRows) return false;
        if (!ScoreColumnsCoverRows(s)) return false;
    }
    return true;
}());

constexpr TInputRange OperationInput(const TTourDialogInfo& info) {
    return {2, 0, info.operationCount};
}

// The highest historic operation is stored zero-based with 255 for none and
// shown one-based, both modulo 256.
constexpr std::int32_t ShownHighestOp(std::uint8_t stored) {
    return static_cast<std::uint8_t>(stored + 1);
}
constexpr std::uint8_t StoredHighestOp(std::int32_t shown) {
    return static_cast<std::uint8_t>(ByteFromInput(shown) - 1);
}

// The bounds of the score input of row (0-based); an empty rect for a row
// the tour does not have.
constexpr TRect ScoreInputBounds(const TTourDialogInfo& info, std::size_t row) {
    for (const TScoreColumn& c : info.controls.scoreColumns) {
        const int k = static_cast<int>(row) - c.firstRow;
        if (k >= 0 && k < c.rows) return {c.left, c.top + k, c.right, c.top + k + 1};
    }
    return {0, 0, 0, 0};
}

// What a text view of the tour shows.
std::string TourTextContent(const TTourDialogInfo& info, const TTourText& text);

// The tour transfer record in its two field orders.

#pragma pack(push, 1)
struct TTourDataStatusFirst {
    std::int32_t lastOperation;
    std::int32_t highestHistoricOp;  // one-based
    std::uint16_t status;
    std::int32_t scores[pilot::kTourScoreSlotCount];  // the dialog uses the first n
};
struct TTourDataStatusLast {
    std::int32_t lastOperation;
    std::int32_t highestHistoricOp;  // one-based
    std::int32_t scores[kWideTourRows];
    std::uint16_t status;
};
#pragma pack(pop)

static_assert(offsetof(TTourDataStatusFirst, highestHistoricOp) == 4);
static_assert(offsetof(TTourDataStatusFirst, status) == 8);
static_assert(offsetof(TTourDataStatusFirst, scores) == 10);
static_assert(sizeof(TTourDataStatusFirst) == 10 + 4 * pilot::kTourScoreSlotCount);
static_assert(offsetof(TTourDataStatusLast, highestHistoricOp) == 4);
static_assert(offsetof(TTourDataStatusLast, scores) == 8);
static_assert(offsetof(TTourDataStatusLast, status) == 104);
static_assert(sizeof(TTourDataStatusLast) == 106);

// Holds the alternative of the tour's order().
using TTourData = std::variant<TTourDataStatusFirst, TTourDataStatusLast>;

TTourData FillTour(const pilot::TPilotRecord& pilot, std::size_t t);
// Writes tour t's status, both operation counters and score slots 0..n-1;
// nothing else.
void StoreTour(pilot::TPilotRecord& pilot, std::size_t t, const TTourData& data);

// The bytes that the dialog of tour t exchanges: 10 + 4n in the status-first
// order, 106 in the status-last order.
std::span<std::uint8_t> TourTransferBytes(TTourData& data, std::size_t t);

}  // namespace editors
