/*
 * Draws a text view with its own colour attribute inside a dialog and reads characters and
 * attributes back from the harness's terminal. showText puts the view up, flushes and returns
 * where it landed, so the first two tests read cells relative to that point. The last builds its
 * own dialog, as it needs a plain text to compare with.
 */
#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "support/harness.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;

using platform::ScreenMode;

namespace {

// A dialog at a known place holding one coloured text; returns the screen origin of the text.
TPoint showText(Harness<>& h, TRect bounds, std::string text, std::uint8_t attr) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 16), "T");
    d->insert(std::make_unique<TAttrText>(bounds, std::move(text), attr));
    h.app->insertWindow(std::move(d));
    h.flush();
    return {bounds.a.x, bounds.a.y + 1};  // the desktop starts on row 1
}

}  // namespace

TEST(AttrText, DrawsInItsAttributeWithTheStaticTextLayout) {
    Harness<> h;
    TPoint at = showText(h, TRect(10, 2, 26, 3), "\x03TALVEN 3.0", 0x79);
    EXPECT_EQ(h.term.text(at.x, at.y, 16), "   TALVEN 3.0   ");
    for (int x = 0; x < 16; ++x) EXPECT_EQ(h.term.attr(at.x + x, at.y), 0x79) << x;
}

TEST(AttrText, CentredLinesAndCutWords) {
    Harness<> h;
    // A CR LF pair and a lone CR both end one line. Centring rounds the left margin down: a
    // five-letter word in 10 columns gets 2 blanks before it and 3 after.
    TPoint at = showText(h, TRect(2, 2, 12, 6), "\x03one\r\n\x03three\rabcdefghijklm", 0x0A);
    EXPECT_EQ(h.term.text(at.x, at.y, 10), "   one    ");
    EXPECT_EQ(h.term.text(at.x, at.y + 1, 10), "  three   ");
    EXPECT_EQ(h.term.text(at.x, at.y + 2, 10), "abcdefghij");
    EXPECT_EQ(h.term.text(at.x, at.y + 3, 10), "klm       ");
    EXPECT_EQ(h.term.attr(at.x + 9, at.y + 3), 0x0A) << "blank cells in the colour too";
}

TEST(AttrText, MonochromeAndBlackWhiteUseTheStaticTextColour) {
    for (ScreenMode mode : {ScreenMode::Mono, ScreenMode::BlackWhite}) {
        Harness<> h(80, 25, mode);
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 16), "T");
        auto* plain = d->insert(std::make_unique<TStaticText>(TRect(2, 4, 12, 5), "plain"));
        d->insert(std::make_unique<TAttrText>(TRect(2, 2, 12, 3), "coloured", 0x0C));
        h.app->insertWindow(std::move(d));
        h.flush();
        // Row 3 shows the coloured text, row 5 the plain one.
        EXPECT_EQ(h.term.attr(2, 3), plain->getColor(1));
        EXPECT_EQ(h.term.attr(2, 3), h.term.attr(2, 5));
    }
}
