/*
 * Fills each row with as many whole words as fit, going once through the text from front to back.
 * The lines hold copies of their characters, so they may outlive the text passed in. A width of 0
 * or less gives no lines.
 */
#include "framework/text_layout.h"

std::vector<TTextLine> LayoutText(std::string_view s, int width, int height) {
    std::vector<TTextLine> lines;
    const std::size_t len = s.size();
    const std::size_t w = width > 0 ? std::size_t(width) : 0;
    std::size_t p = 0;  // 0-based position of the next character
    bool centre = false;
    auto space = [&](std::size_t i) { return s[i] == ' '; };
    for (int row = 0; row < height && w > 0; ++row) {
        if (p >= len) break;
        if (s[p] == 3) {
            centre = true;
            ++p;
        }
        std::size_t i = p;
        std::size_t j;
        do {
            j = p;
            while (p < len && space(p)) ++p;
            while (p < len && !space(p) && s[p] != '\r') ++p;
        } while (!(p >= len || p >= i + w || s[p] == '\r'));
        if (p > i + w) p = j > i ? j : i + w;  // end before the word that did not fit, or cut it
        TTextLine line;
        line.text = std::string(s.substr(i, p - i));
        // Four characters centred in a width of 10 start at column 3.
        line.column = centre ? (int(w) - int(p - i)) / 2 : 0;
        // An empty line is kept too, so two carriage returns in a row leave a blank row.
        lines.push_back(std::move(line));
        while (p < len && space(p)) ++p;
        if (p < len && s[p] == '\r') {
            centre = false;
            ++p;
            if (p < len && s[p] == '\n') ++p;
        }
    }
    return lines;
}
