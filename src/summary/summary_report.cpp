#include "summary/summary_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "framework/format.h"
#include "pilot/code_tables.h"
#include "pilot/path_utils.h"
#include "platform/cp437.h"

using namespace platform;
using namespace framework;
using namespace pilot;

namespace summary {

namespace {

constexpr std::string_view kIndent5 = "     ";
constexpr std::string_view kIndent10 = "          ";
constexpr std::string_view kTourOfDuty = "Tour of Duty";

constexpr std::string_view kHistoricRowFormat = "Mission %d: %-7d          Mission %d: %-7d";
constexpr std::string_view kVictoryRowFormat = "%-15s %-7d %-7d      %-15s %-7d %-7d";
constexpr std::string_view kTourRowFormat = "Mission %2d: %-7d     Mission %2d: %-7d";
constexpr std::string_view kLastTourRowFormat = "                        Mission %2d: %-7d";

constexpr std::size_t kReportedCraftCount = 4;  // X-, Y-, A- and B-wing
constexpr std::size_t kVictoryRowCount = kCraftTypeCount / 2;

// How a tour's scores are laid out: `rows` rows of two slots (slot i on the
// left, slot i + rows on the right), then slot 2 * rows + 1 on a row of its
// own when `extraRow` is set. Tours whose operations have alternative
// missions in two slots count the mission numbers down at each threshold
// (0 = no threshold), so both slots of such an operation show its number.
struct TTourLayout {
    int rows;
    bool extraRow;
    std::array<int, 4> thresholds;
};

constexpr std::array<TTourLayout, kTourCount> kTourLayouts{{
    {6, false, {}},
    {6, false, {}},
    {7, false, {}},
    {12, false, {6, 8, 12, 16}},
    {12, false, {11, 14, 17, 20}},
    {12, true, {}},
    {12, true, {}},
    {12, true, {}},
}};

static_assert([] {
    for (std::size_t t = 0; t < kTourCount; ++t)
        if (2 * kTourLayouts[t].rows + (kTourLayouts[t].extraRow ? 1 : 0) != kTours[t].usedSlots)
            return false;
    return true;
}());

int MissionNumber(const TTourLayout& layout, int slot) {
    int number = slot;
    for (const int threshold : layout.thresholds)
        if (threshold > 0 && number > threshold) --number;
    return number;
}

std::string Rule() {
    return std::string(kSummaryRuleWidth, '-');
}

template <std::size_t N>
std::string CodeText(const std::array<std::string_view, N>& texts, std::uint8_t code,
                     std::string_view unknownWord) {
    if (code < N) return std::string(texts[code]);
    return std::string(unknownWord) + " " + std::to_string(code);
}

std::string PilotName(std::string_view pilotFileName) {
    return UpperCase(platform::hostTextToCp437(NamePart(std::string(pilotFileName))));
}

// Hits per hundred shots, truncated toward zero. The exact integer quotient
// is taken (no rounding error can lose a point); a value beyond the 32-bit
// range is held at its limit.
std::string PercentText(std::int64_t hits, std::int64_t shots) {
    if (shots <= 0) return "0";
    const std::int64_t percent =
        std::clamp<std::int64_t>(hits * 100 / shots, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    return std::to_string(percent);
}

std::string HitsLine(std::int64_t craftHits, std::int64_t groundHits, std::int64_t shots) {
    return std::string(kIndent5) + "Craft Hits: " + std::to_string(craftHits) + " (" +
           PercentText(craftHits, shots) + "%)" + std::string(kIndent5) +
           "Ground Hits: " + std::to_string(groundHits) + " (" + PercentText(groundHits, shots) +
           "%)";
}

std::string CompletionList(std::span<const std::uint8_t> flags) {
    std::string list;
    for (std::size_t m = 0; m < kHistoricMissionCount; ++m) {
        if (flags[m] != 1) continue;
        if (!list.empty()) list += ',';
        list += std::to_string(m + 1);
    }
    return list.empty() ? "None" : list;
}

std::uint32_t WordSum(const std::array<LeU16, kCraftTypeCount>& words) {
    std::uint32_t sum = 0;
    for (const LeU16& w : words) sum += w.get();
    return sum;
}

class TReport {
  public:
    TReport() { lines_.reserve(kSummaryLineCount); }

    void add(std::string line) { lines_.push_back(std::move(line)); }
    void blank() { lines_.emplace_back(); }
    void rule() { lines_.push_back(Rule()); }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    std::vector<std::string> lines_;
};

void AddHeaderAndTraining(TReport& r, const TPilotRecord& p, std::string_view pilotFileName) {
    r.rule();
    r.add(CodeText(kRankTexts, p.rank, "Rank") + " " + PilotName(pilotFileName));
    r.add(CodeText(kPilotStatusSummaryTexts, p.status, "Status") + " with " +
          std::to_string(p.todPoints.get()) + " Tour of Duty Points");
    r.rule();
    r.blank();
    r.add("Completed Training Levels");
    for (std::size_t c = 0; c < kReportedCraftCount; ++c)
        r.add(std::string(kIndent5) + std::string(kTrainingRowNames[c]) + " has completed level " +
              std::to_string(p.trainingLevels[c]));
    r.blank();
    r.add("Training Best Scores");
    for (std::size_t c = 0; c < kReportedCraftCount; ++c)
        r.add(std::string(kIndent5) + std::string(kTrainingRowNames[c]) + " has a best score of " +
              std::to_string(p.trainingScores[c].get()));
    r.blank();
    r.rule();
    r.blank();
}

void AddHistoric(TReport& r, const TPilotRecord& p) {
    r.add("Best Scores for Historic Combat Mission");
    r.blank();
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        r.add(std::string(kIndent5) + std::string(kHistoricCraftNames[c]) +
              " Historic Combat Missions (Completed " + CompletionList(p.historicCompleted[c]) +
              ")");
        const auto& scores = p.historicScores[c];
        for (std::int32_t i = 1; i <= 3; ++i)
            r.add(std::string(kIndent10) + FormatValues(kHistoricRowFormat, i,
                                                        scores[std::size_t(i - 1)].get(), i + 3,
                                                        scores[std::size_t(i + 2)].get()));
        r.blank();
    }
    r.rule();
    r.blank();
}

void AddVictoryRow(TReport& r, const TPilotRecord& p, std::size_t left, std::size_t right) {
    r.add(std::string(kIndent5) + FormatValues(kVictoryRowFormat, kCraftTypes[left].summaryName,
                                               std::int32_t{p.todKills[left].get()},
                                               std::int32_t{p.todCaptures[left].get()},
                                               kCraftTypes[right].summaryName,
                                               std::int32_t{p.todKills[right].get()},
                                               std::int32_t{p.todCaptures[right].get()}));
}

void AddStatistics(TReport& r, const TPilotRecord& p) {
    r.add("Tour of Duty Space Victories (Captured): " + std::to_string(WordSum(p.todKills)) + " (" +
          std::to_string(WordSum(p.todCaptures)) + ")");
    r.blank();
    const std::string heading =
        std::string(kIndent5) + "Craft" + std::string(kIndent10) + " Kills   Captures";
    const std::string underline =
        std::string(kIndent5) + "-----" + std::string(kIndent10) + " -----   --------";
    r.add(heading + heading);
    r.add(underline + underline);
    for (std::size_t row = 0; row < kVictoryRowCount; ++row)
        AddVictoryRow(r, p, row, row + kVictoryRowCount);
    r.blank();
    r.add("TOD Surface Victories: " + std::to_string(p.todSurfaceVictories.get()));
    r.blank();
    r.add("TOD Lasers Fired: " + std::to_string(p.todLasersFired.get()));
    r.add(HitsLine(p.todLaserCraftHits.get(), p.todLaserGroundHits.get(), p.todLasersFired.get()));
    r.blank();
    r.add("TOD Homing Projectiles Fired: " + std::to_string(p.todProjectilesFired.get()));
    r.add(HitsLine(p.todProjectileCraftHits.get(), p.todProjectileGroundHits.get(),
                   p.todProjectilesFired.get()));
    r.blank();
    r.add("TOD Craft Lost: " + std::to_string(p.todCraftLost.get()));
    r.blank();
    r.rule();
    r.blank();
}

void AddTourScoreRow(TReport& r, const TTourLayout& layout,
                     const std::array<LeI32, kTourScoreSlotCount>& scores, int leftSlot,
                     int rightSlot) {
    r.add(std::string(kIndent10) + FormatValues(kTourRowFormat, MissionNumber(layout, leftSlot),
                                                scores[std::size_t(leftSlot - 1)].get(),
                                                MissionNumber(layout, rightSlot),
                                                scores[std::size_t(rightSlot - 1)].get()));
}

void AddTour(TReport& r, const TPilotRecord& p, std::size_t t) {
    const TTourLayout& layout = kTourLayouts[t];
    const std::string tourName = std::string(kTourOfDuty) + " " + std::string(kTours[t].roman);
    r.add(tourName + " is " + CodeText(kTourStatusTexts, p.tourStatus[t], "Status"));
    r.blank();
    r.add(std::string(kIndent5) + tourName + " Scores:");
    const auto& scores = p.tourScores[t];
    for (int i = 1; i <= layout.rows; ++i) AddTourScoreRow(r, layout, scores, i, i + layout.rows);
    if (layout.extraRow) {
        const int slot = 2 * layout.rows + 1;
        r.add(std::string(kIndent10) + FormatValues(kLastTourRowFormat, MissionNumber(layout, slot),
                                                    scores[std::size_t(slot - 1)].get()));
    }
    r.blank();
}

}  // namespace

std::vector<std::string> BuildSummaryReport(const TPilotRecord& pilot,
                                            std::string_view pilotFileName) {
    TReport report;
    AddHeaderAndTraining(report, pilot, pilotFileName);
    AddHistoric(report, pilot);
    AddStatistics(report, pilot);
    for (std::size_t t = 0; t < kTourCount; ++t) AddTour(report, pilot, t);
    report.rule();
    return report.take();
}

std::string SummaryText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace summary
