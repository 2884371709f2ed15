/*
 * Runs whole dialogs from a key and mouse script and checks how they end, how the focus travels,
 * and what happens to the caller's record. Some tests use DialogHarness, which keeps the dialog so
 * that it can be inspected after the run; others call executeDialog, which takes ownership, fills
 * the controls from the data and copies them back on OK but not on Cancel. Checks placed in then()
 * run between the keys around them, so their position in the script is part of the test. The last
 * test replaces real memory shortage with thrown std::bad_alloc.
 */
#include <gtest/gtest.h>

#include <array>
#include <new>

#include "framework/out_of_memory.h"
#include "framework/palettes.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "support/dialog_support.h"
#include "support/key_script.h"

using namespace framework;

using namespace platform;

namespace {

// The attribute a dialog palette entry gives in colour mode.
std::uint8_t dialogColor(int entry) {
    // Entries are numbered as the dialog's controls use them; entry 9, for example, is read at
    // index pal::GrayDialog + 7 of the application palette.
    return defaultAppPalette(ScreenMode::Color)[std::size_t(pal::GrayDialog + entry - 2)];
}

// A control that can refuse to let the focus or the dialog go.
struct Probe : TInputLine {
    using TInputLine::TInputLine;
    bool refuse = false, refuseCancel = false;
    std::vector<std::uint16_t> asked;
    bool valid(std::uint16_t command) override {
        asked.push_back(command);
        // Cancel has its own switch, so a test can tell whether the dialog asks about it at all.
        // With refuse set, cmReleasedFocus and cmOK are turned down but cmValid still passes.
        if (command == cmCancel) return !refuseCancel;
        return !(refuse && command != cmValid);
    }
};

}  // namespace

TEST(Dialog, KeysAndButtonsEndTheModalRun) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::uint16_t result;
    };
    // The focus starts on the check boxes, and the order is checks, radio, input, Ok, Cancel. One
    // Shift+Tab therefore wraps back to Cancel, where Enter gives cmCancel although Ok is the
    // default button; a second one reaches Ok. Two Tabs reach the input line, which takes the 'x'
    // as text and leaves Esc to the dialog.
    const Case cases[] = {
        {"Enter presses the default button", {{kbEnter}}, cmOK},
        {"Esc cancels", {{kbEsc}}, cmCancel},
        {"Alt+O presses Ok from the check boxes", {{altLetterCode('O')}}, cmOK},
        {"Alt+C presses Cancel", {{altLetterCode('C')}}, cmCancel},
        {"a focused button takes Enter", {{kbShiftTab}, {kbEnter}}, cmCancel},
        {"Space presses the focused button", {{kbShiftTab}, {kbShiftTab}, {' '}}, cmOK},
        {"a plain letter on a button presses its namesake", {{kbShiftTab}, {'o'}}, cmOK},
        {"Esc from the input line", {{kbTab}, {kbTab}, {'x'}, {kbEsc}}, cmCancel},
    };
    for (const Case& c : cases) {
        Harness<> h;
        Form f;
        std::array<std::uint8_t, Form::dataSize> data{};
        script(h.term, c.keys);
        std::uint16_t result = 0;
        EXPECT_TRUE(h.runModal([&] { result = h.app->executeDialog(f.make(), data); })) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST(Dialog, CloseIconCancelsAndTheDialogIsGoneAfterwards) {
    DialogHarness h;
    Form f;
    h.show(f.make());
    h.click(f.dialog, 3, 0);  // the close icon "[■]" at columns 2..4 of the frame
    EXPECT_TRUE(h.exec());
    EXPECT_EQ(h.result, cmCancel);

    Harness<> h2;
    Form f2;
    std::uint16_t r = 0;
    // Seeing the title during the run gives the later check its meaning: without this, a dialog
    // that was never drawn would also count as gone.
    h2.term.then([&] { EXPECT_TRUE(h2.term.contains(" Form ")); });
    h2.term.key(kbEsc);
    h2.runModal([&] { r = h2.app->executeDialog(f2.make()); });
    EXPECT_EQ(r, cmCancel);
    // The dialog is taken away after its last key has been handled, so the screen has to be
    // brought up to date before it is searched.
    h2.flush();
    EXPECT_FALSE(h2.term.contains(" Form ")) << "disposed and off the screen";
}

TEST(Dialog, TabAndShiftTabFollowInsertionOrderAndWrap) {
    DialogHarness h;
    Form f;
    h.show(f.make());
    std::vector<TView*> seen;
    auto note = [&] { h.term.then([&] { seen.push_back(f.dialog->current); }); };
    note();
    for (int i = 0; i < 5; ++i) {
        h.term.key(kbTab);
        note();
    }
    for (int i = 0; i < 2; ++i) {
        h.term.key(kbShiftTab);
        note();
    }
    h.execUntilScriptEnds();
    // One note before the first key, five after Tab and two after Shift+Tab make eight entries.
    // The fifth Tab wraps from Cancel to the check boxes, and the first Shift+Tab wraps back.
    std::vector<TView*> order{f.checks, f.radio, f.input, f.ok, f.cancel, f.checks, f.cancel, f.ok};
    EXPECT_EQ(seen, order);
}

TEST(Dialog, LabelLightsWhileItsControlHasTheFocus) {
    DialogHarness h;
    Form f;
    h.show(f.make());
    // Label text starts at column 1, so column 1 of the flags label is its hot letter, while
    // column 2 of the other is the 'a' of "Name:" and shows the ordinary text colour.
    TPoint flags = h.at(f.checksLabel, 1), name = h.at(f.inputLabel, 2);
    h.term.then([&] {
        EXPECT_EQ(h.term.attr(flags.x, flags.y), dialogColor(9)) << "hot letter, lit";
        EXPECT_EQ(h.term.attr(name.x, name.y), dialogColor(7)) << "normal";
    });
    h.term.key(altLetterCode('N'));
    h.term.then([&] {
        EXPECT_EQ(f.dialog->current, f.input);
        EXPECT_EQ(h.term.attr(name.x, name.y), dialogColor(8)) << "lit";
        EXPECT_EQ(h.term.text(name.x - 1, name.y, 5), "Name:");
    });
    h.execUntilScriptEnds();
}

TEST(Dialog, HotKeysReachLabelsAndButtonsFromAnyControl) {
    DialogHarness h;
    Form f;
    h.show(f.make());
    h.term.key(altLetterCode('M'));  // label of the radio buttons
    h.term.then([&] { EXPECT_EQ(f.dialog->current, f.radio); });
    h.term.key('n');  // a plain letter no control takes: the Name label
    h.term.then([&] { EXPECT_EQ(f.dialog->current, f.input); });
    // The word contains 'o', 'f' and 'n', which elsewhere would press Ok or move the focus to the
    // check boxes or the Name field.
    h.term.type("often");  // in the input line letters are text, not hot keys
    h.term.then([&] {
        EXPECT_EQ(f.input->text(), "often");
        EXPECT_EQ(f.dialog->current, f.input);
    });
    h.term.key(altLetterCode('F'));
    h.term.then([&] { EXPECT_EQ(f.dialog->current, f.checks); });
    h.term.key(altLetterCode('O'));
    EXPECT_TRUE(h.exec());
    EXPECT_EQ(h.result, cmOK);
}

TEST(Dialog, MouseFocusDoesNotValidateButTabAndOkDo) {
    DialogHarness h;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Probe");
    d->options |= ofCentered;
    auto* probe = d->insert(std::make_unique<Probe>(TRect(3, 2, 20, 3), 10));
    auto* other = d->insert(std::make_unique<TInputLine>(TRect(3, 4, 20, 5), 10));
    auto* ok = d->insert(std::make_unique<TButton>(TRect(3, 6, 13, 8), "~O~k", cmOK, bfDefault));
    d->insert(std::make_unique<TButton>(TRect(15, 6, 25, 8), "~C~ancel", cmCancel, bfNormal));
    d->selectNext(false);
    TDialog* dialog = h.show(std::move(d));
    probe->refuse = true;
    h.click(other, 2);
    h.term.then([&] {
        EXPECT_EQ(dialog->current, other) << "the mouse moves the focus";
        EXPECT_TRUE(probe->asked.empty()) << "without asking the control it leaves";
    });
    // The focus must be back on the probe before Tab is pressed, because Tab asks the control it
    // is about to leave.
    h.click(probe, 2);
    h.term.key(kbTab);
    h.term.then([&] {
        EXPECT_EQ(dialog->current, probe) << "Tab asked and was refused";
        ASSERT_FALSE(probe->asked.empty());
        EXPECT_EQ(probe->asked.back(), cmReleasedFocus);
        // The list is emptied so that the next step sees just what the click on Ok asked, not the
        // earlier cmReleasedFocus.
        probe->asked.clear();
    });
    h.click(ok, 2);
    h.term.then([&] {
        ASSERT_FALSE(probe->asked.empty()) << "Ok asks every control";
        EXPECT_EQ(probe->asked.back(), cmOK);
        EXPECT_EQ(h.app->topModal(), dialog) << "a refusal keeps the dialog open";
        // This is set inside the script, after Ok was refused, so that the Esc that follows meets
        // a control that would object to both ways out.
        probe->refuseCancel = true;
    });
    h.term.key(kbEsc);
    EXPECT_TRUE(h.exec()) << "cancel is never refused, not even by a control that would";
    EXPECT_EQ(h.result, cmCancel);
}

TEST(Dialog, SetDataThenGetDataGivesBackTheSameBytes) {
    // Several orders of controls over one packed record.
    const std::string orders[] = {"cri", "irc", "rrc", "ici", "c", "i"};
    for (const std::string& order : orders) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "Data");
        d->options |= ofCentered;
        std::vector<std::uint8_t> data;
        int y = 2;
        // Every input line gets its own two characters, "12" for the first and "34" for the
        // second. In the order "ici" this reveals two lines that exchange their data, which equal
        // texts would hide.
        std::uint8_t fill = 0x31;
        for (char kind : order) {
            if (kind == 'c') {
                d->insert(std::make_unique<TCheckBoxes>(TRect(2, y, 30, y + 2),
                                                        std::vector<std::string>{"a", "b"}));
                data.insert(data.end(), {0xFD, 0xA5});  // bits beyond the two items too
            } else if (kind == 'r') {
                d->insert(std::make_unique<TRadioButtons>(TRect(2, y, 30, y + 2),
                                                          std::vector<std::string>{"a", "b"}));
                data.insert(data.end(), {0x07, 0x00});  // matches no item
            } else {
                d->insert(std::make_unique<TInputLine>(TRect(2, y, 30, y + 1), 5));
                data.insert(data.end(), {fill, std::uint8_t(fill + 1), 0, 0, 0, 0});
                fill = std::uint8_t(fill + 2);
            }
            y += 3;
        }
        d->insert(std::make_unique<TButton>(TRect(40, 2, 50, 4), "~O~k", cmOK, bfDefault));
        d->selectNext(false);
        // The record is packed in insertion order: two bytes for each cluster and six for an input
        // line of five characters, so "cri" takes 2 + 2 + 6 = 10. The button adds nothing.
        ASSERT_EQ(d->dataSize(), data.size()) << order;
        Harness<> h;
        auto record = data;
        h.term.key(kbEnter);
        std::uint16_t r = 0;
        h.runModal([&] { r = h.app->executeDialog(std::move(d), record); });
        EXPECT_EQ(r, cmOK) << order;
        EXPECT_EQ(record, data) << order;
    }
}

TEST(Dialog, EditsComeBackOnOkAndNotOnCancel) {
    for (bool ok : {true, false}) {
        Harness<> h;
        Form f;
        // Bytes 0 and 1 are the check box word, 2 and 3 the radio word, and the text starts at
        // byte 4. Here Alpha is checked, the third radio item is marked and the line holds "ab".
        std::array<std::uint8_t, Form::dataSize> data{0x01, 0, 0x02, 0, 'a', 'b', 0};
        auto before = data;
        h.term.key(' ');  // toggles Alpha off
        h.term.key(kbTab);
        h.term.key(kbUp);  // radio: Three becomes... the one above Two
        h.term.key(kbTab);
        h.term.type("xyz");  // replaces the selected text
        h.term.key(ok ? kbEnter : kbEsc);
        h.runModal([&] { h.app->executeDialog(f.make(), data); });
        if (ok) {
            std::array<std::uint8_t, Form::dataSize> want{0x00, 0, 0x01, 0, 'x', 'y', 'z', 0};
            EXPECT_EQ(data, want);
        } else {
            EXPECT_EQ(data, before);
        }
    }
}

TEST(Dialog, LargerThanTheTerminalIsClippedAndStillWorks) {
    DialogHarness h(30, 10);
    Form f;
    h.show(f.make());
    std::array<std::uint8_t, Form::dataSize> data{};
    f.dialog->setData(data);
    h.term.then([&] {
        // The origin counts from the area that holds the dialog, whose first row is screen row 1.
        // That is why the frame's corner, 0xC9, is looked for at (0, 1).
        EXPECT_EQ(f.dialog->origin, (TPoint{0, 0})) << "its top-left corner stays in sight";
        EXPECT_EQ(h.term.cell(0, 1).ch, 0xC9);
    });
    h.click(f.radio, 1, 2);  // Three, on screen
    h.term.key(altLetterCode('N'));
    h.term.type("hidden");  // the input line is partly off the screen
    h.term.resize(20, 6);
    h.term.then([&] { EXPECT_EQ(h.term.width(), 20); });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.exec());
    EXPECT_EQ(h.result, cmOK);
    f.dialog->getData(data);
    EXPECT_EQ(data[2], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&data[4])), "hidden");
}

TEST(Dialog, LowMemoryWhileBuildingOrValidatingIsReportedAndDoesNothingMore) {
    struct App : TProgram {
        using TProgram::TProgram;
        int reports = 0;
        void outOfMemory() override { ++reports; }
    };
    struct Greedy : TView {
        using TView::TView;
        bool valid(std::uint16_t) override { throw std::bad_alloc(); }
    };
    Harness<App> h;
    h.app->initScreen();
    std::array<std::uint8_t, 2> data{5, 6};
    // The builder fails before a dialog exists, while the Greedy view below fails when a finished
    // dialog is validated. Both must end as cmCancel with one report each, and the caller's two
    // bytes must stay 5 and 6.
    auto r = executeBuiltDialog(
        *h.app, []() -> std::unique_ptr<TDialog> { throw std::bad_alloc(); }, data);
    EXPECT_EQ(r, cmCancel);
    EXPECT_EQ(h.app->reports, 1);
    auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "G");
    d->insert(std::make_unique<Greedy>(TRect(1, 1, 2, 2)));
    EXPECT_EQ(h.app->executeDialog(std::move(d), data), cmCancel);
    EXPECT_EQ(h.app->reports, 2);
    EXPECT_EQ(data, (std::array<std::uint8_t, 2>{5, 6}));
    // buildView is not handed the program, yet its failure must reach the same report counter. The
    // caller gets a null pointer and has to be ready for it.
    EXPECT_EQ(buildView([]() -> std::unique_ptr<TView> { throw std::bad_alloc(); }), nullptr);
    EXPECT_EQ(h.app->reports, 3);
    EXPECT_NE(buildView([] { return std::make_unique<TView>(TRect(0, 0, 1, 1)); }), nullptr);
}
