// The About box as built and as shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "commands/ids.h"
#include "framework/button.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/app/app_harness.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace commands;
using namespace pilot;
using namespace app;

using namespace platform;

namespace {

// The lines of a notice: each must start with the centring code.
std::vector<std::string> lines(const std::string& text) {
    // Starting with one empty line makes "a\rb" two lines, and leaves an empty last line after a
    // closing CR, which the caller's check for empty lines then catches.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\r')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

// The views are checked by their place in the dialog's list: four attribute texts, two rules, then
// the button. A view added or moved in the dialog shifts these indexes.
TEST(AboutBox, BuiltViewByView) {
    auto d = MakeAboutDialog();
    EXPECT_EQ(d->title, "About TALVEN");
    EXPECT_EQ(d->getBounds(), TRect(22, 3, 58, 20));
    EXPECT_EQ(d->options & ofCentered, ofCentered);
    EXPECT_EQ(d->helpCtx, hcAbout);

    std::vector<const TView*> views;
    for (const auto& v : d->subviews())
        if (!dynamic_cast<const TFrame*>(v.get())) views.push_back(v.get());
    // Fatal on failure, because the code below indexes up to views[6].
    ASSERT_EQ(views.size(), 7u);

    struct Attr {
        TRect at;
        std::uint8_t attr;
        std::size_t maxLines;
    };
    // maxLines is the height of each rectangle: rows 5 to 8 hold three lines. Text beyond that
    // would not fit the view.
    const Attr attrs[] = {{TRect(10, 2, 26, 3), 0x79, 1},
                          {TRect(2, 3, 34, 4), 0x7E, 1},
                          {TRect(2, 5, 34, 8), 0x07, 3},
                          {TRect(2, 8, 34, 12), 0x0A, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* a = dynamic_cast<const TAttrText*>(views[i]);
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->getBounds(), attrs[i].at) << i;
        EXPECT_EQ(a->attr, attrs[i].attr) << i;
        auto ls = lines(a->text());
        EXPECT_LE(ls.size(), attrs[i].maxLines) << i;
        for (const auto& l : ls) {
            ASSERT_FALSE(l.empty()) << i;
            EXPECT_EQ(l[0], '\x03') << "centred: " << l;
            // The centring code at the front takes no column, so it is not counted against the
            // width.
            EXPECT_LE(l.size() - 1, std::size_t(attrs[i].at.width())) << l;
        }
    }
    EXPECT_EQ(dynamic_cast<const TAttrText*>(views[0])->text(), "\x03TALVEN 3.0");
    const TRect rules[] = {TRect(2, 4, 34, 5), TRect(2, 12, 34, 13)};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* s = views[4 + i];
        ASSERT_NE(dynamic_cast<const TStaticText*>(s), nullptr);
        // The rules must be plain static text, without an attribute of their own; the second test
        // relies on this when it takes a rule's colour as its reference.
        EXPECT_EQ(dynamic_cast<const TAttrText*>(s), nullptr) << "framework colour";
        EXPECT_EQ(s->getBounds(), rules[i]);
        // 32 line characters fill the rule's width, from column 2 to 34.
        EXPECT_EQ(dynamic_cast<const TStaticText*>(s)->text(), std::string(32, '\xC4'));
    }
    auto* ok = dynamic_cast<const TButton*>(views[6]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getBounds(), TRect(12, 14, 24, 16));
    EXPECT_EQ(ok->title, "~O~k");
    EXPECT_EQ(ok->command, cmOK);
    EXPECT_EQ(ok->flags, bfDefault);
    EXPECT_EQ(d->current, ok) << "the button has the focus";
}

// Keys, clicks and callbacks are queued in the terminal's script and played in that order by
// runUntilScriptEnds, so the first checks see the box open and the last ones see it closed.
TEST(AboutBox, ShownCentredAndEndedByEnterEscOrTheCloseIcon) {
    struct Case {
        ScreenMode mode;
        std::function<void(MemoryTerminal&)> end;
    };
    // The click at (25, 4) hits the close icon: the box's left edge is at column 22 and its top on
    // screen row 4, one below its desktop row 3.
    const std::vector<Case> cases = {
        {ScreenMode::Color, [](MemoryTerminal& t) { t.key(kbEnter); }},
        {ScreenMode::Color, [](MemoryTerminal& t) { t.key(kbEsc); }},
        {ScreenMode::BlackWhite, [](MemoryTerminal& t) { t.click(25, 4); }},
    };
    for (const auto& c : cases) {
        AppHarness h(std::nullopt, 80, 25, c.mode);
        h.term.key(kbEsc);  // the open dialog of the start
        h.term.then([&] { h.app->putEvent(TEvent::command(cmAbout)); });
        // One more idle turn lets the box be drawn before the checks read the screen.
        h.tick();
        h.term.then([&] {
            // 36 x 17 in the middle of the 80 x 23 desktop, which starts on row 1.
            EXPECT_EQ(h.term.text(33, 4, 14), " About TALVEN ") << h.term.dump();
            // The version line starts at column 3 of its 16-column view.
            EXPECT_EQ(h.term.text(35, 6, 10), "TALVEN 3.0");
            EXPECT_EQ(h.term.text(33, 6, 2), "  ");
            // The upper rule lies on the box's row 4, screen row 8.
            const std::uint8_t rule = h.term.attr(25, 8);
            if (c.mode == ScreenMode::Color) {
                // Screen rows 6, 7, 9 and 12 are the first rows of the four texts, at 2, 3, 5 and
                // 8 in the box.
                EXPECT_EQ(h.term.attr(35, 6), 0x79);
                EXPECT_EQ(h.term.attr(25, 7), 0x7E);
                EXPECT_EQ(h.term.attr(25, 9), 0x07);
                EXPECT_EQ(h.term.attr(25, 12), 0x0A);
            } else {
                // Outside colour mode the fixed attributes give way to the dialog's static text
                // colour, the one the rule is drawn in.
                for (int y : {6, 7, 9, 12}) EXPECT_EQ(h.term.attr(35, y), rule) << y;
            }
            EXPECT_NE(h.statusRow().find("\xB3 Who wrote this program"), std::string::npos);
        });
        c.end(h.term);
        h.term.then([&] {
            EXPECT_FALSE(h.term.contains("About TALVEN")) << h.term.dump();
            // The status line is back to its usual keys, so the box's hint went with it.
            EXPECT_NE(h.statusRow().find("F3:Open"), std::string::npos);
        });
        h.runUntilScriptEnds();
    }
}
