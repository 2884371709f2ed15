/*
 * Checks the remembered inputs of dialogs, first as bare lists kept by id, then through the
 * drop-down beside an input line, and last in the file dialog. Text enters a list when a dialog
 * ends with OK and comes back when an entry is picked from the drop-down. The lists belong to the
 * application object, so dialogs run one after another under the same harness share them.
 */
#include <gtest/gtest.h>

#include "framework/file_dialog.h"
#include "framework/history.h"
#include "platform/keys.h"
#include "support/dialog_support.h"
#include "support/temp_folder.h"

using namespace framework;

using namespace platform;

TEST(HistoryLists, NewestFirstWithoutRepeatsOrEmptiesAndBounded) {
    THistoryLists lists;
    lists.add(1, "a");
    lists.add(1, "b");
    // Adding "a" again moves it to the front instead of storing it twice, so the list reads a, b.
    lists.add(1, "a");
    lists.add(1, "");
    lists.add(2, "other");
    EXPECT_EQ(lists.entries(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists.entries(2), (std::vector<std::string>{"other"}));
    EXPECT_TRUE(lists.entries(3).empty());
    // More additions than the list holds: the oldest entries fall out and the newest, "29", stays
    // in front.
    for (int i = 0; i < 30; ++i) lists.add(1, std::to_string(i));
    EXPECT_EQ(lists.entries(1).size(), THistoryLists::maxEntries);
    EXPECT_EQ(lists.entries(1).front(), "29");
}

namespace {

// A dialog with an input line, its history button and a default OK button. The dialog owns the
// views; input and history are plain pointers to them.
struct WithHistory {
    DialogHarness h;
    TInputLine* input = nullptr;
    THistory* history = nullptr;
    explicit WithHistory(std::uint16_t id) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "H");
        d->options |= ofCentered;
        input = d->insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 40));
        // The input line has to be inserted first, because the history view is given a pointer to
        // it.
        history = d->insert(std::make_unique<THistory>(TRect(30, 2, 33, 3), input, id));
        d->insert(std::make_unique<TButton>(TRect(3, 10, 15, 12), "~O~k", cmOK, bfDefault));
        d->selectNext(false);
        h.show(std::move(d));
    }
};

}  // namespace

TEST(History, OkRecordsTheLineAndTheDropDownOffersIt) {
    WithHistory first(7);
    first.h.term.type("first text");
    first.h.term.key(kbEnter);
    EXPECT_TRUE(first.h.exec());
    EXPECT_EQ(first.h.app->historyLists.entries(7), std::vector<std::string>{"first text"});

    WithHistory t(7);
    t.h.app->historyLists.add(7, "older");
    t.h.app->historyLists.add(7, "newer");
    t.h.term.key(kbDown);
    t.h.term.then([&] {
        EXPECT_NE(t.h.app->topModal(), t.h.dialog) << "the drop-down runs";
        EXPECT_TRUE(t.h.term.contains("newer"));
        EXPECT_TRUE(t.h.term.contains("older"));
    });
    // The drop-down opens on the newest entry, so one Down reaches "older", and Enter copies it
    // into the line.
    t.h.term.keys({kbDown, kbEnter});
    t.h.term.then([&] {
        EXPECT_EQ(t.h.app->topModal(), t.h.dialog);
        EXPECT_EQ(t.input->text(), "older");
    });
    t.h.click(t.history, 1);
    t.h.term.then([&] { EXPECT_TRUE(t.h.term.contains("newer")); });
    t.h.term.key(kbEsc);  // closes the drop-down only
    t.h.term.then([&] {
        EXPECT_EQ(t.input->text(), "older");
        EXPECT_EQ(t.h.app->topModal(), t.h.dialog);
    });
    t.h.term.key(kbEsc);
    EXPECT_TRUE(t.h.exec());
    EXPECT_EQ(t.h.result, cmCancel);
    EXPECT_EQ(t.h.app->historyLists.entries(7).front(), "newer") << "cancel records nothing";
}

TEST(History, FileDialogsKeepOneListPerId) {
    test_support::ScratchDir dir;
    DialogHarness h;
    auto open = [&](std::uint16_t id) {
        auto d = std::make_unique<TFileDialog>("*.PLT", "F", "~N~ame", fdOKButton, id);
        d->setDirectory(dir.path());
        return d;
    };
    h.term.type("rookie");
    h.term.key(kbEnter);
    // The dialog is a temporary that lives until execView() returns, which is long enough because
    // just the recorded history is checked afterwards.
    h.runModal([&] { h.app->execView(open(100).get()); });
    // The text is stored as typed, without the extension added to the result.
    EXPECT_EQ(h.app->historyLists.entries(100), std::vector<std::string>{"rookie"});
    EXPECT_TRUE(h.app->historyLists.entries(101).empty());

    auto other = open(101);
    h.term.key(kbDown);  // nothing recorded for 101: no drop-down
    h.term.then([&] { EXPECT_EQ(h.app->topModal(), other.get()); });
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runModal([&] { h.app->execView(other.get()); }));

    auto again = open(100);
    // Down opens the list and Enter takes its first entry; the next Enter accepts the dialog.
    h.term.keys({kbDown, kbEnter});
    h.term.then([&] { EXPECT_EQ(again->fileName->text(), "rookie"); });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.runModal([&] { h.app->execView(again.get()); }));
    EXPECT_EQ(again->getFileName(), dir / "rookie.PLT");
}
