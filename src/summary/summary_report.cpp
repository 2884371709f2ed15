/*
 * Turns a pilot record into a report of fixed layout. AddReport calls the section writers in
 * order; each hands the pieces of a line to TReport::line, which appends them through the
 * AppendPiece overloads and then ends the line, with CR LF in one text or as an entry of a vector.
 * Both builders run the same section code, so the two forms hold the same lines. Constants and
 * layout tables set the number of lines; the pilot's data changes only what stands in them.
 */
#include "summary/summary_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <type_traits>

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
// The 24 spaces put a lone mission under the right column of kTourRowFormat: 12 characters up to
// the score, 7 for the score and 5 for the gap.
constexpr std::string_view kLastTourRowFormat = "                        Mission %2d: %-7d";

constexpr std::size_t kReportedCraftCount = 4;  // X-, Y-, A- and B-wing
// Two craft types share a row, so the table needs an even number of them to be shown whole.
constexpr std::size_t kVictoryRowCount = kCraftTypeCount / 2;

// How a tour's scores are laid out: `rows` rows of two slots (slot i on the
// left, slot i + rows on the right), then slot 2 * rows + 1 on a row of its
// own when `extraRow` is set. Tours whose operations have alternative
// missions in two slots count the mission numbers down at each threshold
// (0 = no threshold), so both slots of such an operation show its number.
struct TTourLayout {
    int rows;
    bool extraRow;
    // Mission numbers in ascending order, because MissionNumber applies them one after another.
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

// Ties each layout to its tour at compile time: 12 rows and an extra row must meet a tour of 25
// used slots. A changed layout that would drop a score or read one too many does not build.
static_assert([] {
    for (std::size_t t = 0; t < kTourCount; ++t)
        if (2 * kTourLayouts[t].rows + (kTourLayouts[t].extraRow ? 1 : 0) != kTours[t].usedSlots)
            return false;
    return true;
}());

// Each threshold is compared with the number as the earlier ones have left it. With {6, 8, 12,
// 16}, slot 7 drops to 6 and stays there, slot 10 drops to 9 and then 8, and slot 24 passes all
// four and shows 20. Without thresholds the slot is the mission number.
int MissionNumber(const TTourLayout& layout, int slot) {
    int number = slot;
    for (const int threshold : layout.thresholds)
        if (threshold > 0 && number > threshold) --number;
    return number;
}

constexpr auto kRuleChars = [] {
    std::array<char, kSummaryRuleWidth> rule{};
    rule.fill('-');
    return rule;
}();
constexpr std::string_view kRule(kRuleChars.data(), kRuleChars.size());

// The pieces a line is made of, each appended to the line as it stands:
// texts, numbers in decimal, and the kinds below.

// A code's text, or unknownWord and the number where it has none.
struct TCodeText {
    std::span<const std::string_view> texts;
    std::uint8_t code;
    std::string_view unknownWord;
};

// The numbers of the historic missions a flag of 1 marks done, with commas
// between them; "None" when there are none.
struct TCompletionList {
    std::span<const std::uint8_t> flags;
};

// A row of the framework's formatter.
template <std::size_t N>
struct TFormatted {
    std::string_view format;
    std::array<FormatArg, N> args;
};

// The number of arguments is part of the type, so a row is passed on without allocating.
template <class... Args>
TFormatted<sizeof...(Args)> Formatted(std::string_view format, const Args&... args) {
    return {format, {FormatArg(args)...}};
}

void AppendPiece(std::string& line, std::string_view text) {
    line += text;
}

void AppendPiece(std::string& line, std::int64_t number) {
    // Room for any 64-bit number, which takes at most 19 digits and a sign, so the conversion
    // cannot run out of space.
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    line.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendPiece(std::string& line, const TCodeText& c) {
    // The code is a byte from the record and can be as high as 255, so it is checked before it
    // indexes the table.
    if (c.code < c.texts.size()) {
        line += c.texts[c.code];
        return;
    }
    line += c.unknownWord;
    line += ' ';
    AppendPiece(line, std::int64_t{c.code});
}

void AppendPiece(std::string& line, const TCompletionList& c) {
    // Marks where this list begins, so that text already on the line brings no leading comma and
    // does not hide the "None". If only the first and third flags are 1, the list is "1,3".
    const std::size_t start = line.size();
    for (std::size_t m = 0; m < kHistoricMissionCount; ++m) {
        // A flag of any value but 1, other nonzero values included, counts as not done.
        if (c.flags[m] != 1) continue;
        if (line.size() > start) line += ',';
        AppendPiece(line, static_cast<std::int64_t>(m + 1));
    }
    if (line.size() == start) line += "None";
}

template <std::size_t N>
void AppendPiece(std::string& line, const TFormatted<N>& f) {
    FormatTo(line, f.format, f.args);
}

// Widens the other integer types, so a byte prints as a number and not as a character. A
// std::int64_t goes to the plain overload above, which is preferred over a template, and so this
// does not call itself.
template <class Number>
requires std::is_integral_v<Number>
void AppendPiece(std::string& line, Number number) {
    AppendPiece(line, static_cast<std::int64_t>(number));
}

std::string PilotName(std::string_view pilotFileName) {
    return UpperCase(platform::hostTextToCp437(NamePart(std::string(pilotFileName))));
}

// Hits per hundred shots, truncated toward zero. The exact integer quotient
// is taken (no rounding error can lose a point); a value beyond the 32-bit
// range is held at its limit.
std::int64_t Percent(std::int64_t hits, std::int64_t shots) {
    // Also keeps the division below from dividing by zero.
    if (shots <= 0) return 0;
    // Multiplying before dividing keeps the percentage: 2 hits in 3 shots give 200 / 3 = 66, where
    // 2 / 3 first would give 0.
    return std::clamp<std::int64_t>(hits * 100 / shots, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// The 16-bit counts are added in 32 bits, so a total above 65535 does not wrap.
std::uint32_t WordSum(const std::array<LeU16, kCraftTypeCount>& words) {
    std::uint32_t sum = 0;
    for (const LeU16& w : words) sum += w.get();
    return sum;
}

// Takes the report's lines: appended to a text with CR LF after each, or
// kept one by one.
class TReport {
  public:
    // Here text_ is the caller's string: lines go onto its end, and what it already holds stays.
    explicit TReport(std::string& text) : text_(text) {}
    // Here text_ is the object's own line_, which gathers one line at a time. The caller's vector
    // must outlive the report.
    explicit TReport(std::vector<std::string>& lines) : text_(line_), lines_(&lines) {
        lines.reserve(lines.size() + kSummaryLineCount);
    }

    // The fold appends the pieces in the order of the call. Without pieces, as blank() calls it,
    // only the line end or an empty entry is added.
    template <class... Pieces>
    void line(const Pieces&... pieces) {
        (AppendPiece(text_, pieces), ...);
        if (lines_) {
            lines_->push_back(line_);
            // Without this the next line would begin with the text of this one.
            line_.clear();
        } else {
            text_ += "\r\n";
        }
    }
    void blank() { line(); }
    void rule() { line(kRule); }

  private:
    std::string line_;
    // May refer to line_ of the same object, so a copied TReport would go on writing into the
    // original's line.
    std::string& text_;
    std::vector<std::string>* lines_ = nullptr;
};

// Ends with a rule and a blank line, as the next two sections do, so each following section starts
// straight with its own text.
void AddHeaderAndTraining(TReport& r, const TPilotRecord& p, std::string_view pilotFileName) {
    r.rule();
    r.line(TCodeText{kRankTexts, p.rank, "Rank"}, " ", PilotName(pilotFileName));
    r.line(TCodeText{kPilotStatusSummaryTexts, p.status, "Status"}, " with ", p.todPoints.get(),
           " Tour of Duty Points");
    r.rule();
    r.blank();
    r.line("Completed Training Levels");
    for (std::size_t c = 0; c < kReportedCraftCount; ++c)
        r.line(kIndent5, kTrainingRowNames[c], " has completed level ", p.trainingLevels[c]);
    r.blank();
    r.line("Training Best Scores");
    for (std::size_t c = 0; c < kReportedCraftCount; ++c)
        r.line(kIndent5, kTrainingRowNames[c], " has a best score of ", p.trainingScores[c].get());
    r.blank();
    r.rule();
    r.blank();
}

void AddHistoric(TReport& r, const TPilotRecord& p) {
    r.line("Best Scores for Historic Combat Mission");
    r.blank();
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        r.line(kIndent5, kHistoricCraftNames[c], " Historic Combat Missions (Completed ",
               TCompletionList{p.historicCompleted[c]}, ")");
        const auto& scores = p.historicScores[c];
        // Mission numbers count from 1 and scores from 0: row 1 shows missions 1 and 4 from
        // scores[0] and scores[3].
        for (std::int32_t i = 1; i <= 3; ++i)
            r.line(kIndent10, Formatted(kHistoricRowFormat, i, scores[std::size_t(i - 1)].get(),
                                        i + 3, scores[std::size_t(i + 2)].get()));
        r.blank();
    }
    r.rule();
    r.blank();
}

void AddVictoryRow(TReport& r, const TPilotRecord& p, std::size_t left, std::size_t right) {
    r.line(kIndent5,
           Formatted(kVictoryRowFormat, kCraftTypes[left].summaryName,
                     std::int32_t{p.todKills[left].get()}, std::int32_t{p.todCaptures[left].get()},
                     kCraftTypes[right].summaryName, std::int32_t{p.todKills[right].get()},
                     std::int32_t{p.todCaptures[right].get()}));
}

// Both percentages are of the same shots and are truncated separately: one craft hit and one
// ground hit in 3 shots show 33% each.
void AddHitsLine(TReport& r, std::int64_t craftHits, std::int64_t groundHits, std::int64_t shots) {
    r.line(kIndent5, "Craft Hits: ", craftHits, " (", Percent(craftHits, shots), "%)", kIndent5,
           "Ground Hits: ", groundHits, " (", Percent(groundHits, shots), "%)");
}

void AddStatistics(TReport& r, const TPilotRecord& p) {
    r.line("Tour of Duty Space Victories (Captured): ", WordSum(p.todKills), " (",
           WordSum(p.todCaptures), ")");
    r.blank();
    // These match kVictoryRowFormat. "Craft" and ten spaces fill the 15 columns of the name, so
    // Kills starts at column 16 and Captures at 24, counted from 0 after the indent. "Captures" is
    // one character wider than its number's field, so five spaces follow it where the row format
    // has six.
    constexpr std::string_view kHeading = " Kills   Captures", kUnderline = " -----   --------";
    r.line(kIndent5, "Craft", kIndent10, kHeading, kIndent5, "Craft", kIndent10, kHeading);
    r.line(kIndent5, "-----", kIndent10, kUnderline, kIndent5, "-----", kIndent10, kUnderline);
    // The craft types run down the left column first and then down the right.
    for (std::size_t row = 0; row < kVictoryRowCount; ++row)
        AddVictoryRow(r, p, row, row + kVictoryRowCount);
    r.blank();
    r.line("TOD Surface Victories: ", p.todSurfaceVictories.get());
    r.blank();
    r.line("TOD Lasers Fired: ", p.todLasersFired.get());
    AddHitsLine(r, p.todLaserCraftHits.get(), p.todLaserGroundHits.get(), p.todLasersFired.get());
    r.blank();
    r.line("TOD Homing Projectiles Fired: ", p.todProjectilesFired.get());
    AddHitsLine(r, p.todProjectileCraftHits.get(), p.todProjectileGroundHits.get(),
                p.todProjectilesFired.get());
    r.blank();
    r.line("TOD Craft Lost: ", p.todCraftLost.get());
    r.blank();
    r.rule();
    r.blank();
}

// The slot, counted from 1, picks the score, while the layout picks the number shown. Two slots
// can therefore carry the same mission number with different scores.
void AddTourScoreRow(TReport& r, const TTourLayout& layout,
                     const std::array<LeI32, kTourScoreSlotCount>& scores, int leftSlot,
                     int rightSlot) {
    r.line(kIndent10,
           Formatted(kTourRowFormat, MissionNumber(layout, leftSlot),
                     scores[std::size_t(leftSlot - 1)].get(), MissionNumber(layout, rightSlot),
                     scores[std::size_t(rightSlot - 1)].get()));
}

void AddTour(TReport& r, const TPilotRecord& p, std::size_t t) {
    const TTourLayout& layout = kTourLayouts[t];
    r.line(kTourOfDuty, " ", kTours[t].roman, " is ",
           TCodeText{kTourStatusTexts, p.tourStatus[t], "Status"});
    r.blank();
    r.line(kIndent5, kTourOfDuty, " ", kTours[t].roman, " Scores:");
    const auto& scores = p.tourScores[t];
    // With 6 rows the first row pairs slots 1 and 7, and the last one 6 and 12.
    for (int i = 1; i <= layout.rows; ++i) AddTourScoreRow(r, layout, scores, i, i + layout.rows);
    if (layout.extraRow) {
        // With 12 rows this is slot 25, whose score is at index 24.
        const int slot = 2 * layout.rows + 1;
        r.line(kIndent10, Formatted(kLastTourRowFormat, MissionNumber(layout, slot),
                                    scores[std::size_t(slot - 1)].get()));
    }
    r.blank();
}

// A line added to or taken from a section changes the report's length, so kSummaryLineCount has to
// change with it.
void AddReport(TReport& r, const TPilotRecord& pilot, std::string_view pilotFileName) {
    AddHeaderAndTraining(r, pilot, pilotFileName);
    AddHistoric(r, pilot);
    AddStatistics(r, pilot);
    // Every tour gets its scores printed, whatever its status.
    for (std::size_t t = 0; t < kTourCount; ++t) AddTour(r, pilot, t);
    r.rule();
}

}  // namespace

std::vector<std::string> BuildSummaryReport(const TPilotRecord& pilot,
                                            std::string_view pilotFileName) {
    std::vector<std::string> lines;
    TReport report(lines);
    AddReport(report, pilot, pilotFileName);
    return lines;
}

// Gives the same bytes as SummaryText on the lines of BuildSummaryReport, without making the list
// in between.
void AppendSummaryText(std::string& text, const TPilotRecord& pilot,
                       std::string_view pilotFileName) {
    TReport report(text);
    AddReport(report, pilot, pilotFileName);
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
