#include <gtest/gtest.h>

#include "framework/static_text.h"

using namespace framework;

namespace {

std::vector<std::pair<int, std::string>> lines(std::string_view text, int w, int h) {
    std::vector<std::pair<int, std::string>> out;
    for (auto& l : layoutStaticText(text, w, h)) out.emplace_back(l.column, std::string(l.text));
    return out;
}

using L = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST(TextLayout, CentresWrapsAndBreaks) {
    // The version line: 10 characters after the centring code in 16 columns.
    EXPECT_EQ(lines("\x03TALVEN 3.0", 16, 1), (L{{3, "TALVEN 3.0"}}));
    EXPECT_EQ(lines("\x03one\r\x03three\r\n\x03"
                    "five5",
                    11, 3),
              (L{{4, "one"}, {3, "three"}, {3, "five5"}}));
    // CR LF breaks once; a lone LF is an ordinary character.
    EXPECT_EQ(lines("a\r\nb", 5, 3), (L{{0, "a"}, {0, "b"}}));
    // Words wrap at the width; the spaces at the break are dropped.
    EXPECT_EQ(lines("aaa bbb ccc", 7, 3), (L{{0, "aaa bbb"}, {0, "ccc"}}));
    // A word longer than the row is cut and continues on the next row.
    EXPECT_EQ(lines("abcdefghij", 4, 3), (L{{0, "abcd"}, {0, "efgh"}, {0, "ij"}}));
    // Numbering texts: cells of two characters land one per row.
    EXPECT_EQ(lines("010203", 2, 3), (L{{0, "01"}, {0, "02"}, {0, "03"}}));
    // Centring holds for wrapped lines until the next carriage return.
    EXPECT_EQ(lines("\x03"
                    "ab cd\ref",
                    4, 3),
              (L{{1, "ab"}, {1, "cd"}, {0, "ef"}}));
    // Text beyond the rows is not shown.
    EXPECT_EQ(lines("a\rb\rc", 5, 2), (L{{0, "a"}, {0, "b"}}));
    EXPECT_TRUE(lines("", 5, 2).empty());
}
