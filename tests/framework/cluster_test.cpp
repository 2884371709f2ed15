/*
 * Plays scripted keys and mouse actions against radio buttons, check boxes, push buttons and
 * labels in a running dialog, then checks their values, the focus and the characters on the
 * screen. Input and then() checks are queued in order on the harness's terminal and take effect
 * once exec() or execUntilScriptEnds() runs the dialog. Statements outside then() that stand
 * before that call therefore happen before the first key is handled. Cluster values go in and out
 * as one 16-bit word.
 */
#include <gtest/gtest.h>

#include <array>

#include "framework/palettes.h"
#include "platform/keys.h"
#include "support/dialog_support.h"

using namespace framework;

using namespace platform;

namespace {

// A dialog with a cluster (focused) and a button after it.
template <class C>
struct OneCluster {
    DialogHarness h;
    // The dialog owns both controls and these pointers merely refer to them. The harness keeps the
    // dialog after the modal run, which lets word() be called once exec() has returned.
    C* cluster = nullptr;
    TButton* button = nullptr;
    OneCluster(std::vector<std::string> items, int rows, std::uint16_t value) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 60, rows + 8), "Cl");
        d->options |= ofCentered;
        cluster = d->insert(std::make_unique<C>(TRect(3, 2, 55, 2 + rows), std::move(items)));
        button = d->insert(
            std::make_unique<TButton>(TRect(3, rows + 4, 15, rows + 6), "~O~k", cmOK, bfDefault));
        std::uint16_t word = value;
        cluster->setData(std::span(reinterpret_cast<const std::uint8_t*>(&word), sizeof word));
        d->selectNext(false);
        h.show(std::move(d));
    }
    std::uint16_t word() {
        std::uint16_t w = 0;
        cluster->getData(std::span(reinterpret_cast<std::uint8_t*>(&w), sizeof w));
        return w;
    }
    // The character in the marker place of item i (one column per item here).
    std::uint8_t markerOf(int i) const {
        // Column 2 of a cluster row holds the marker. Row i equals item i just while the items fit
        // in one column, so this does not suit the five-item test.
        TPoint p = h.at(cluster, 2, i);
        return h.term.cell(p.x, p.y).ch;
    }
};

}  // namespace

TEST(RadioButtons, ArrowsMarkAndWrapAndTheMouseMarksToo) {
    OneCluster<TRadioButtons> t({"One", "Two", "Three"}, 3, 0);
    t.h.term.then([&] { EXPECT_EQ(t.markerOf(0), 0x07); });
    t.h.term.key(kbDown);
    t.h.term.then([&] {
        EXPECT_EQ(t.cluster->value, 1);
        EXPECT_EQ(t.markerOf(0), ' ');
        EXPECT_EQ(t.markerOf(1), 0x07);
    });
    t.h.term.keys({kbDown, kbDown});
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 0) << "wraps to the top"; });
    t.h.term.key(kbUp);
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 2); });
    t.h.click(t.cluster, 6, 1);
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 1); });
    t.h.execUntilScriptEnds();
}

TEST(RadioButtons, ColumnsOfItemsAndTheirArrows) {
    // Five items in columns of three: 0 1 2 | 3 4.
    OneCluster<TRadioButtons> t({"a", "b", "c", "d", "e"}, 3, 0);
    std::vector<int> seen;
    auto note = [&] { t.h.term.then([&] { seen.push_back(t.cluster->value); }); };
    // Starting at 0, Right goes to 3 in the second column, and Right again wraps to row 1 of the
    // first, item 1. Left from 1 gives 3, Left again 0, Down 1, and Right from row 1 gives 4.
    for (std::uint16_t k : {kbRight, kbRight, kbLeft, kbLeft, kbDown, kbRight}) {
        t.h.term.key(k);
        note();
    }
    t.h.execUntilScriptEnds();
    // Right wraps to the next row of the first column, Left to the previous row of the last.
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 3, 0, 1, 4}));
}

TEST(RadioButtons, ValueOfNoItemMarksNoneAndComesBackUnchanged) {
    OneCluster<TRadioButtons> t({"One", "Two", "Three"}, 3, 7);
    t.h.term.then([&] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t.markerOf(i), ' ') << i;
    });
    t.h.term.key(kbTab);
    t.h.term.key(kbShiftTab);  // focus comes and goes without marking anything
    t.h.term.key(kbEnter);
    EXPECT_TRUE(t.h.exec());
    EXPECT_EQ(t.word(), 7);
}

TEST(CheckBoxes, SpaceClickAndHotLettersToggleTheirBit) {
    // The high bit belongs to no item and must stay set throughout. The low bits go 1, 3, 7 as the
    // three boxes are checked, then 6 when 'r' clears bit 0 and 4 when Alt+G clears bit 1.
    OneCluster<TCheckBoxes> t({"~R~ed", "~G~reen", "Blue"}, 3, 0x8000);
    t.h.term.key(' ');
    t.h.term.then([&] {
        EXPECT_EQ(t.cluster->value, 0x8001);
        EXPECT_EQ(t.markerOf(0), 'X');
    });
    t.h.term.keys({kbDown, ' '});
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 0x8003); });
    t.h.click(t.cluster, 4, 2);
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 0x8007); });
    t.h.term.key('r');  // its own hot letter, typed while it has the focus
    t.h.term.then([&] { EXPECT_EQ(t.cluster->value, 0x8006); });
    t.h.term.key(kbTab);
    t.h.term.key(altLetterCode('G'));  // from the button
    t.h.term.then([&] {
        EXPECT_EQ(t.cluster->value, 0x8004);
        EXPECT_EQ(t.h.dialog, t.cluster->owner);
        EXPECT_EQ(t.cluster->owner->current, t.cluster) << "the hot letter brings the focus";
    });
    t.h.term.key(kbEnter);
    EXPECT_TRUE(t.h.exec());
    EXPECT_EQ(t.word(), 0x8004) << "bits without items are kept";
}

TEST(Button, DisabledCommandGreysAndMutesIt) {
    DialogHarness h;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "B");
    d->options |= ofCentered;
    auto* go = d->insert(std::make_unique<TButton>(TRect(3, 2, 15, 4), "~G~o", 300, bfNormal));
    auto* ok = d->insert(std::make_unique<TButton>(TRect(17, 2, 29, 4), "~O~k", cmOK, bfDefault));
    d->selectNext(false);
    TDialog* dialog = h.show(std::move(d));
    struct Listener : TView {
        using TView::TView;
        int heard = 0;
        void handleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == 300) ++heard, clearEvent(e);
        }
    };
    // This empty-sized view exists to count command 300 when the button sends it. With
    // ofPostProcess set it is offered events that the focused control left alone, and clearEvent
    // marks the command as handled.
    auto* listener = dialog->insert(std::make_unique<Listener>(TRect(0, 0, 0, 0)));
    listener->options |= ofPostProcess;
    // The command state is shared by the views of the program and is not part of this dialog. It
    // is switched off before the script starts and on again inside it, so one run sees the button
    // in both states.
    TView::disableCommand(300);
    TPoint face = h.at(go, 5);
    h.term.then([&] {
        auto colour = defaultAppPalette(ScreenMode::Color)[pal::GrayDialog + 13 - 2];
        EXPECT_EQ(h.term.attr(face.x, face.y), colour) << "greyed";
    });
    h.term.key(altLetterCode('G'));
    h.click(go, 4);
    h.term.then([&] {
        EXPECT_EQ(listener->heard, 0) << "muted";
        TView::enableCommand(300);
    });
    h.term.key(altLetterCode('G'));
    h.term.then([&] { EXPECT_EQ(listener->heard, 1); });
    // Released off the button, a press does nothing.
    TPoint p = h.at(go, 4);
    // The pointer leaves the button while the left button is still held, and the release comes 20
    // columns further on. The count must stay at the 1 left by Alt+G.
    h.term.mouse(MouseAction::Down, p.x, p.y);
    h.term.mouse(MouseAction::Move, p.x + 20, p.y, mbLeftButton);
    h.term.mouse(MouseAction::Up, p.x + 20, p.y, 0);
    h.term.then([&] {
        EXPECT_EQ(listener->heard, 1);
        // The button spans columns 17 to 28, so column 11 is its last one and holds shadow instead
        // of face. 0xDC and 0xDF are the lower and upper half blocks of code page 437.
        TPoint s = h.at(ok, 11);
        EXPECT_EQ(h.term.cell(s.x, s.y).ch, 0xDC) << "the shadow beside the face";
        EXPECT_EQ(h.term.cell(s.x, s.y + 1).ch, 0xDF) << "and below it";
    });
    h.execUntilScriptEnds();
}

TEST(Label, ClickFocusesItsControl) {
    DialogHarness h;
    Form f;
    h.show(f.make());
    h.click(f.inputLabel, 2);
    h.term.then([&] { EXPECT_EQ(f.dialog->current, f.input); });
    h.click(f.radioLabel, 2);
    h.term.then([&] { EXPECT_EQ(f.dialog->current, f.radio); });
    h.execUntilScriptEnds();
}
