/*
 * Checks the list that keeps a summary's lines. insert copies a line to the end; at gives the
 * stored item, null for a blank line, and lineAt gives empty text for it, so a blank line still
 * keeps its place.
 */
#include "summary/line_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "summary/summary_report.h"

using namespace pilot;
using namespace summary;

namespace {

TEST(LineCollection, KeepsLinesInOrderWithBlanksAsNullItems) {
    TLineCollection lines;
    const std::vector<std::string> texts = {"first", "", "  trailing  ", "", "last"};
    for (const auto& t : texts) lines.insert(t);
    ASSERT_EQ(lines.count(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines.lineAt(i), texts[i]);
        EXPECT_EQ(lines.at(i) == nullptr, texts[i].empty());
    }
    // Past the end both calls answer as they do for a blank line, so only count tells the two
    // apart.
    EXPECT_EQ(lines.at(texts.size()), nullptr);
    EXPECT_EQ(lines.lineAt(texts.size()), "");
}

TEST(LineCollection, CopiesTheText) {
    TLineCollection lines;
    std::string text = "Mission 1: 512";
    lines.insert(text);
    text[0] = 'X';
    EXPECT_EQ(lines.lineAt(0), "Mission 1: 512");
}

TEST(LineCollection, GrowsInStepsOfFive) {
    TLineCollection lines;
    const struct {
        std::size_t inserted, limit;
    } steps[] = {{0, 5}, {5, 5}, {6, 10}, {10, 10}, {11, 15}, {187, 190}};
    // The counter runs on through the steps, so each figure is a total: 5 lines still fit the
    // first 5 places, the sixth raises the limit to 10, and 187 need 190. Every second line is
    // blank and takes a place too.
    std::size_t inserted = 0;
    for (const auto& s : steps) {
        for (; inserted < s.inserted; ++inserted) lines.insert(inserted % 2 ? "x" : "");
        EXPECT_EQ(lines.limit(), s.limit) << s.inserted << " lines";
        EXPECT_EQ(lines.count(), s.inserted);
    }
}

TEST(LineCollection, HoldsAWholeSummary) {
    TPilotRecord pilot{};
    pilot.todPoints = 950;
    const auto report = BuildSummaryReport(pilot, "ROOKIE.PLT");
    TLineCollection lines;
    for (const auto& line : report) lines.insert(line);
    ASSERT_EQ(lines.count(), kSummaryLineCount);
    for (std::size_t i = 0; i < report.size(); ++i) {
        EXPECT_EQ(lines.lineAt(i), report[i]) << i;
        EXPECT_EQ(lines.at(i) == nullptr, report[i].empty()) << i;
    }
}

}  // namespace
