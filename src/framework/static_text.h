// Fixed text in a dialog, laid out over the view's rows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace framework {

// One row of laid-out static text: where it starts and what it shows.
struct TTextLine {
    int row = 0;
    int column = 0;
    std::string_view text;  // a part of the laid-out text
};

// The static text layout: words wrapped to `width` (a word longer than a row is
// cut), a carriage return breaks the line and a line feed after it is skipped,
// and a line that starts with character 3 is centred, as are the rows it wraps
// onto, until the next carriage return. Gives the rows that hold text, at most
// `height` of them; each view refers into `text`.
std::vector<TTextLine> layoutStaticText(std::string_view text, int width, int height);

class TStaticText : public TView {
  public:
    TStaticText(const TRect& bounds, std::string text);

    void draw(TDrawSurface& surface) override;
    TPalette getPalette() const override;
    virtual std::string getText() const { return text_; }
    const std::string& text() const { return text_; }

  protected:
    // Paints the whole view: the laid-out text, blanks elsewhere, all in attr.
    void drawText(TDrawSurface& surface, std::uint8_t attr);

    std::string text_;
};

}  // namespace framework
