// The career summary: the fixed 187-line text report made from a pilot
// record, and the text form in which it is written out.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/pilot_record.h"

namespace summary {

inline constexpr std::size_t kSummaryLineCount = 187;
inline constexpr std::size_t kSummaryRuleWidth = 78;

// The report's lines in order, CP437 text without line ends; an empty string
// is a blank line. The pilot's name is the name part of pilotFileName (no
// directory, no extension) in capitals. Codes that have no text print as
// their number: "Rank 9", "Status 5" (pilot status) and "Status 7" (tour
// status).
std::vector<std::string> BuildSummaryReport(const pilot::TPilotRecord& pilot,
                                            std::string_view pilotFileName);

// The lines as a text file holds them: every line, the last one too,
// followed by CR LF, and nothing else.
std::string SummaryText(const std::vector<std::string>& lines);

// SummaryText of the report's lines, appended to text.
void AppendSummaryText(std::string& text, const pilot::TPilotRecord& pilot,
                       std::string_view pilotFileName);

}  // namespace summary
