// The start-up test of how a terminal repeats characters (rep): some ignore
// it, some repeat single bytes only. An ASCII letter repeated once and the
// desktop's shade repeated twice are written at the second row's start; the
// column the cursor reaches then tells which of the two repeats moved it.
#pragma once
#include <optional>
#include <string>

#include "platform/input_parser.h"
#include "platform/screen_writer.h"
#include "platform/terminal_codes.h"

namespace platform {

// The test is written on this row, where the first screen paints over it; a
// report from row 1 would read like a function key.
constexpr int kRepeatProbeRow = 1;
// The cells the test needs on that row, the cursor's last place included.
constexpr int kRepeatProbeWidth = 6;

// The test's characters followed by `askPosition`; the shade only where
// output is UTF-8. Empty where the terminal cannot repeat or be moved.
std::string repeatProbe(const TerminalCodes& codes, bool utf8, const std::string& askPosition);

// What the cursor's reported place after the test shows; nothing repeats
// without a report or with one from elsewhere.
ScreenWriter::Repeats repeatsShown(const std::optional<InputParser::Position>& report, bool utf8);

}  // namespace platform
