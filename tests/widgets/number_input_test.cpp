/*
 * Drives a numeric input field both directly and through a running dialog. The direct tests set
 * values or labels and read back the text, value or range message. The others first queue keys and
 * checks on the harness's terminal; these play in order once runModal starts the dialog, so its
 * state is looked at inside then callbacks, and the script has to end with a key that closes the
 * dialog. makeForm supplies the dialog except where a test needs its own labels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "platform/keys.h"
#include "support/harness.h"
#include "widgets/number_input.h"

using namespace framework;
using namespace widgets;

using namespace platform;

namespace {

// Non-owning pointers: the dialog owns the inputs. Moving its unique_ptr into executeDialog leaves
// them good, as the object itself stays in place, but they must not be used once the dialog is
// gone.
struct Form {
    TDialog* dialog;
    TNumberInput* first;
    TNumberInput* second;
};

// Two inputs, the first with a label, then OK; not yet run.
std::unique_ptr<TDialog> makeForm(Form& f, std::int32_t max = 32767, int maxLen = 5,
                                  std::uint16_t flags = 0, std::int32_t min = 0) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 12), "Form");
    d->options |= ofCentered;
    f.first =
        d->insert(std::make_unique<TNumberInput>(TRect(20, 2, 30, 3), maxLen, min, max, flags));
    d->insert(std::make_unique<TLabel>(TRect(2, 2, 19, 3), "~K~ills:", f.first));
    f.second =
        d->insert(std::make_unique<TNumberInput>(TRect(20, 4, 30, 5), maxLen, min, max, flags));
    d->insert(std::make_unique<TButton>(TRect(20, 8, 32, 10), "~O~k", cmOK, bfDefault));
    // Puts the focus on the first input, where the tests start typing at once.
    d->selectNext(false);
    f.dialog = d.get();
    return d;
}

std::int32_t value(TNumberInput* in) {
    std::int32_t v = 0;
    in->getData(std::span(reinterpret_cast<std::uint8_t*>(&v), sizeof v));
    return v;
}

void set(TNumberInput* in, std::int32_t v) {
    in->setData(std::span(reinterpret_cast<const std::uint8_t*>(&v), sizeof v));
}

}  // namespace

TEST(NumberInput, KeyFilterLetsOnlyNumbersThrough) {
    Harness<> h;
    Form f;
    auto d = makeForm(f);
    // The range starts at 0 and the hex flag is not set, so the minus and the $ are dropped along
    // with the letters.
    h.term.type(" a-$x.,");
    h.term.type("12");
    // Left puts the cursor between 1 and 2, Backspace removes the 1, and the 7 goes in before the
    // 2.
    h.term.keys({kbLeft, kbBack});
    h.term.type("7");
    h.term.then([&] { EXPECT_EQ(f.first->text(), "72"); });
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runModal([&] { h.app->executeDialog(std::move(d)); }));
}

TEST(NumberInput, MinusOnlyForNegativeRangesAtTheStart_HexOnlyWithTheFlag) {
    Harness<> h;
    Form f;
    auto d = makeForm(f, 1000, 8, nfHexInput, -1000);
    h.term.type("-$ff");
    h.term.then([&] { EXPECT_EQ(f.first->text(), "-$FF") << "a letter goes in as a capital"; });
    // Four of the 8 allowed characters are in use, so it is the place that refuses this minus, not
    // the length.
    h.term.type("-");
    h.term.then([&] { EXPECT_EQ(f.first->text(), "-$FF") << "no minus after the start"; });
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runModal([&] { h.app->executeDialog(std::move(d)); }));
}

TEST(NumberInput, SetDataClampsAndCuts) {
    Harness<> h;
    Form f;
    auto d = makeForm(f);
    set(f.first, 40000);
    EXPECT_EQ(f.first->text(), "32767");
    set(f.first, -5);
    EXPECT_EQ(f.first->text(), "0");
    set(f.first, 123);
    EXPECT_EQ(value(f.first), 123);
    // The range lets 12345 through, so only the two-character limit acts; the value read back is
    // that of the cut text.
    TNumberInput narrow(TRect(0, 0, 4, 1), 2, 0, 2147483647, 0);
    set(&narrow, 12345);
    EXPECT_EQ(narrow.text(), "12") << "longer than maxLen: cut";
    EXPECT_EQ(value(&narrow), 12);
    TNumberInput zero(TRect(0, 0, 4, 1), 5, 0, 10, nfZeroIfEmpty);
    EXPECT_EQ(zero.text(), "0");
    zero.setText("");
    // With the flag an empty field passes the check, and the check itself writes the 0 back.
    EXPECT_TRUE(zero.IsValid());
    EXPECT_EQ(zero.text(), "0");
}

TEST(NumberInput, RangeMessageNamesTheLabelOrLeavesTheFirstLineEmpty) {
    Form f;
    auto d = makeForm(f);
    EXPECT_EQ(f.first->RangeMessage(), "\"Kills:\"\r\nValue not within range 0 to 32767");
    EXPECT_EQ(f.second->RangeMessage(), "\r\nValue not within range 0 to 32767");
    Form hex;
    auto d2 = makeForm(hex, 255, 5, nfHexInput);
    EXPECT_EQ(hex.second->RangeMessage(), "\r\nValue not within range 0($0) to 255($FF)");
}

// Which label names the field: the first of the framework's own label kind
// linked to the input, by its text as given, tildes removed.
TEST(NumberInput, RangeMessageFieldNameComesFromTheFirstPlainLinkedLabel) {
    // Differs from TLabel in nothing but its type, so the type alone decides whether it names the
    // field.
    struct OwnLabel : TLabel {
        using TLabel::TLabel;
    };
    enum class Kind { Plain, Derived, OtherLink };
    struct LabelSpec {
        Kind kind;
        const char* text;
    };
    struct Case {
        std::vector<LabelSpec> labels;
        const char* firstLine;
    };
    // Emptiness is judged before the tildes go: an empty label text gives no name, while ~~ gives
    // an empty pair of quotes. A derived label is passed over without ending the search, so a
    // plain one after it still counts.
    const Case cases[] = {
        {{}, ""},
        {{{Kind::Plain, "~K~ills:"}}, "\"Kills:\""},
        {{{Kind::Plain, "Reserved"}}, "\"Reserved\""},
        {{{Kind::Derived, "~D~erived:"}}, ""},
        {{{Kind::Derived, "~D~erived:"}, {Kind::Plain, "~P~lain:"}}, "\"Plain:\""},
        {{{Kind::OtherLink, "~O~ther:"}}, ""},
        {{{Kind::Plain, ""}}, ""},
        {{{Kind::Plain, "~~"}}, "\"\""},
        {{{Kind::Plain, "~F~irst:"}, {Kind::Plain, "~S~econd:"}}, "\"First:\""},
    };
    for (const Case& c : cases) {
        TDialog d(TRect(0, 0, 40, 8), "Form");
        auto* input = d.insert(std::make_unique<TNumberInput>(TRect(20, 2, 30, 3), 5, 0, 99, 0));
        auto* other = d.insert(std::make_unique<TNumberInput>(TRect(20, 4, 30, 5), 5, 0, 99, 0));
        for (const LabelSpec& l : c.labels) {
            const TRect at(2, 2, 19, 3);
            if (l.kind == Kind::Derived)
                d.insert(std::make_unique<OwnLabel>(at, l.text, input));
            else
                d.insert(
                    std::make_unique<TLabel>(at, l.text, l.kind == Kind::Plain ? input : other));
        }
        EXPECT_EQ(input->RangeMessage(),
                  std::string(c.firstLine) + "\r\nValue not within range 0 to 99")
            << c.labels.size() << " labels, want " << c.firstLine;
    }
}

TEST(NumberInput, TabAndOkRefuseABadValueMouseFocusDoesNot) {
    Harness<> h;
    Form f;
    auto d = makeForm(f);
    // Five digits fit the field, so typing lets them in; the range is checked when Tab tries to
    // leave.
    h.term.type("99999");
    h.term.key(kbTab);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("Value not within range 0 to 32767")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("\"Kills:\""));
    });
    // Closes the message box, so that the next keys reach the form again.
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_EQ(f.dialog->current, f.first) << "the focus stays";
        EXPECT_EQ(f.first->selStart(), 0);
        EXPECT_EQ(f.first->selEnd(), 5) << "whole text selected";
    });
    h.term.key(kbShiftTab);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Value not within range")); });
    h.term.key(kbEnter);
    // A click moves the focus without a check.
    h.term.then([&] {
        // Worked out during the run, because the centred dialog has its final place only once it
        // is on the screen; hence the nested steps.
        TPoint at = f.second->makeGlobal({1, 0});
        h.term.click(at.x, at.y);
        h.term.then([&] {
            EXPECT_EQ(f.dialog->current, f.second);
            EXPECT_FALSE(h.term.contains("Value not within range"));
        });
        h.term.key(kbEnter);  // OK: refused by the first input, which gets the focus back
        h.term.then([&] { EXPECT_TRUE(h.term.contains("\"Kills:\"")); });
        h.term.key(kbEnter);
        h.term.then([&] { EXPECT_EQ(f.dialog->current, f.first); });
        h.term.key(kbEsc);
    });
    std::uint16_t result = 0;
    EXPECT_TRUE(h.runModal([&] { result = h.app->executeDialog(std::move(d)); }));
    // Esc gets out although the first field still holds 99999.
    EXPECT_EQ(result, cmCancel);
}

TEST(NumberInput, EmptyFieldRefusesOk) {
    Harness<> h;
    Form f;
    auto d = makeForm(f);
    std::int32_t data[2] = {0, 5};  // the first is emptied, the second holds 5
    // The data put 0 into the field when the dialog starts, so it has to be emptied afterwards,
    // inside the run.
    h.term.then([&] { f.first->setText(""); });
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Value not within range")); });
    h.term.key(kbEnter);
    h.term.type("7");
    h.term.key(kbEnter);
    std::uint16_t result = 0;
    EXPECT_TRUE(h.runModal([&] {
        result = h.app->executeDialog(
            std::move(d), std::span(reinterpret_cast<std::uint8_t*>(data), sizeof data));
    }));
    EXPECT_EQ(result, cmOK);
    // OK writes the fields back in the order they were inserted, four bytes each.
    EXPECT_EQ(data[0], 7);
    EXPECT_EQ(data[1], 5);
}
