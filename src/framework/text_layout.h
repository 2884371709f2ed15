// How static texts lay out their text: words wrapped to the width, a carriage
// return (with a line feed after it skipped) breaks a line, and character 3 at
// the start of a line centres it and the wrapped lines after it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct TTextLine {
    int column = 0;    // first column of the line in the view
    std::string text;  // the characters shown
};

// The lines of text in a view of width columns and at most height rows.
std::vector<TTextLine> LayoutText(std::string_view text, int width, int height);
