/*
 * Wraps a text into rows and paints them in one colour over a blanked view. The layout yields
 * positions and slices of the text without copying, and drawText fetches the text through getText
 * at each draw, so a derived class can supply a changing one.
 */
#include "framework/static_text.h"

namespace framework {

namespace {
constexpr std::uint8_t kStaticTextPalette[] = {6};
constexpr char kCentre = 3;
}  // namespace

std::vector<TTextLine> layoutStaticText(std::string_view s, int width, int height) {
    std::vector<TTextLine> lines;
    const int len = int(s.size());
    const int w = std::max(0, width);
    int p = 0;
    bool centre = false;
    auto at = [&](int i) { return s[std::size_t(i)]; };
    // With a width of 0 a row may take no characters at all, so it is the height that ends the
    // loop.
    for (int y = 0; y < height && p < len; ++y) {
        if (at(p) == kCentre) {
            centre = true;
            ++p;
        }
        const int start = p;
        int wordStart;
        do {
            // Taken before the blanks that precede the word, so a row cut back to here has no
            // trailing blanks. With width 8, "one two three" runs on to 13, past 8, and falls back
            // to 7, giving "one two".
            wordStart = p;
            while (p < len && at(p) == ' ') ++p;
            while (p < len && at(p) != ' ' && at(p) != '\r') ++p;
        } while (!(p >= len || p >= start + w || at(p) == '\r'));
        if (p > start + w) p = wordStart > start ? wordStart : start + w;
        const int n = p - start;
        lines.push_back(
            {y, centre ? (w - n) / 2 : 0, s.substr(std::size_t(start), std::size_t(n))});
        while (p < len && at(p) == ' ') ++p;
        if (p < len && at(p) == '\r') {
            centre = false;
            ++p;
            if (p < len && at(p) == '\n') ++p;
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), text_(std::move(text)) {}

TPalette TStaticText::getPalette() const {
    return kStaticTextPalette;
}

void TStaticText::draw(TDrawSurface& s) {
    drawText(s, getColor(1));
}

void TStaticText::drawText(TDrawSurface& s, std::uint8_t attr) {
    s.fill(0, 0, size.x, size.y, ' ', attr);
    // The rows are views into this string, so it must outlive the loop.
    const std::string text = getText();
    for (const TTextLine& line : layoutStaticText(text, size.x, size.y))
        s.text(line.column, line.row, line.text, attr, size.x - line.column);
}

}  // namespace framework
