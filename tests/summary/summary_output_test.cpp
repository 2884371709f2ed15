/*
 * Follows a summary from its window to a file on disk, through the save dialog a user would see.
 * Each dialog test first queues keys and checks on the scripted terminal, then runs WriteSummary,
 * which uses them up while the dialog is open; keys queued after the call would come too late. The
 * result is judged by the names in the scratch folder and by comparing the file with the window's
 * own text. Tests that save under a bare name make the scratch folder the current directory first,
 * since that is where the dialog starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "platform/keys.h"
#include "summary/summary_commands.h"
#include "summary/summary_report.h"
#include "summary/summary_window.h"
#include "support/harness.h"
#include "support/sample_pilot.h"
#include "support/summary/summary_output_fixture.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace commands;
using namespace pilot;
using namespace summary;

using namespace platform;
using test_support::CwdOverride;
using test_support::ReadText;
using test_support::ScratchDir;
using test_support::SummaryOutput;

namespace {

TEST_F(SummaryOutput, WindowLinesGoOutWithCrLfAfterEachAndNothingMore) {
    TSummaryWindow* w = Show();
    ASSERT_NE(w, nullptr);
    const auto report = BuildSummaryReport(state.pilot, state.pilotFileName);
    EXPECT_EQ(TextOf(w), SummaryText(report));
    // The last 82 characters are the line end before the last line (2), its 78 dashes and its own
    // line end (2), so an extra blank line at the end would show.
    EXPECT_EQ(TextOf(w).substr(TextOf(w).size() - 82), "\r\n" + std::string(78, '-') + "\r\n");

    TSummaryWindow small(TRect(0, 0, 30, 10));
    // Four lines must give four line ends: the blank last line has its own, and the spaces after b
    // are kept.
    for (const char* line : {"a", "", "b  ", ""}) small.AddLine(line);
    std::string text;
    small.Viewer->WriteLines(text);
    EXPECT_EQ(text, "a\r\n\r\nb  \r\n\r\n");
}

TEST_F(SummaryOutput, WriteProposesThePilotsNameAndWritesTheFrontWindow) {
    CwdOverride cwd(dir.path());
    TSummaryWindow* first = Show();
    // Changed points make the second window's text differ from the first's, so the file shows
    // which window was written.
    state.pilot.todPoints = 77;
    TSummaryWindow* second = Show();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The older window is brought to the front; writing the newest one instead would fail the
    // comparison below.
    first->select();
    state.pilotFileName = "/elsewhere/Rookie.plt";  // only its name part counts

    h.term.then([&] {
        TView* top = h.app->topModal();
        auto* dialog = dynamic_cast<TFileDialog*>(top);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, "Save Pilot File Summary");
        EXPECT_EQ(dialog->getHelpCtx(), hcWriteSummary);
        EXPECT_EQ(dialog->fileName->text(), "Rookie.SUM");
        // The folder comes from the current directory, not from /elsewhere in the pilot's path.
        EXPECT_EQ(dialog->directory(), std::filesystem::current_path().string());
        // The dialog is searched for its history view by type; the pointer stays null if there is
        // none, which the assertion catches before historyId is read.
        const THistory* history = nullptr;
        for (const auto& v : dialog->subviews())
            if (auto* hv = dynamic_cast<const THistory*>(v.get())) history = hv;
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->historyId, 101);
        EXPECT_TRUE(h.term.contains(" Save Pilot File Summary "));
        EXPECT_TRUE(h.term.contains("Name"));
        EXPECT_TRUE(h.term.contains("OK"));
        EXPECT_TRUE(h.term.contains("Cancel"));
        EXPECT_FALSE(h.term.contains("Open"));
    });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    EXPECT_TRUE(h.term.scriptEmpty());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Rookie.SUM", "bin"}));
    EXPECT_TRUE(ReadText(dir / "Rookie.SUM") == TextOf(first));
    // The name is remembered under list 101, the number the history view carries, and list 100
    // must stay untouched.
    EXPECT_EQ(h.app->historyLists.entries(101), (std::vector<std::string>{"Rookie.SUM"}));
    EXPECT_TRUE(h.app->historyLists.entries(100).empty());
    // The last subview is the one in front, so closing the dialog has to leave the chosen window
    // there.
    EXPECT_EQ(h.app->deskTop->subviews().back().get(), first) << "the window is in front again";
}

TEST_F(SummaryOutput, WriteReplacesAFileAndAddsTheExtension) {
    CwdOverride cwd(dir.path());
    TSummaryWindow* w = Show();
    ASSERT_NE(w, nullptr);
    for (const char* name : {"rookie.sum", "notes.sum", "other.txt"})
        test_support::writeBytes(dir / name, std::vector<std::uint8_t>(5000, 'x'));
    // Each case is typed over the proposed name; the empty one types nothing, so Enter accepts the
    // proposal as it stands.
    const struct {
        std::string typed, written;
    } cases[] = {
        {"", "rookie.sum"},                  // the proposed name, matched ignoring case
        {"career", "career.SUM"},            // no extension: the proposed one
        {"NOTES", "notes.sum"},              // an existing file, matched ignoring case
        {"report.txt", "report.txt"},        // an extension of its own
        {dir / "bin/deep", "bin/deep.SUM"},  // a path of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        h.term.then([&] {
            // The list shows only what matches the proposed name.
            EXPECT_TRUE(h.term.contains("rookie.sum"));
            EXPECT_FALSE(h.term.contains("notes.sum"));
            EXPECT_FALSE(h.term.contains("other.txt"));
        });
        h.term.type(c.typed);
        h.term.key(kbEnter);
        EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
        EXPECT_TRUE(ReadText(dir / c.written) == TextOf(w));
    }
    // NOTES went into notes.sum and left no second file in another spelling. deep.SUM is absent
    // here because it lies inside bin.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bin", "career.SUM", "notes.sum",
                                                       "other.txt", "report.txt", "rookie.sum"}));
    // A file that no case named keeps its old bytes.
    EXPECT_EQ(ReadText(dir / "other.txt"), std::string(5000, 'x'));
}

TEST_F(SummaryOutput, TheProposedNameKeepsThePilotsOwnBytes) {
    CwdOverride cwd(dir.path());
    TSummaryWindow* w = Show();
    ASSERT_NE(w, nullptr);
    // The pilot's name in UTF-8, as host names are; the name line shows it in CP437.
    const std::string name = "Pil\xC3\xA9";
    state.pilotFileName = dir / (name + ".plt");
    h.term.then([&] {
        auto* dialog = dynamic_cast<TFileDialog*>(h.app->topModal());
        ASSERT_NE(dialog, nullptr);
        // The é is the two bytes C3 A9 in UTF-8 and the single byte 82 in CP437. The saved file
        // must carry the former, so the name on disk cannot simply be taken from the shown text.
        EXPECT_EQ(dialog->fileName->text(), "Pil\x82.SUM");
    });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{name + ".SUM", "bin"}));
    EXPECT_TRUE(ReadText(dir / (name + ".SUM")) == TextOf(w));

    // Showing another directory puts the name back the same way.
    h.term.type("bin");
    // Enter on a folder's name opens that folder instead of saving, so the dialog stays up and a
    // second Enter is needed to save.
    h.term.key(kbEnter);
    h.term.then([&] {
        auto* dialog = dynamic_cast<TFileDialog*>(h.app->topModal());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory(), dir / "bin");
        EXPECT_EQ(dialog->fileName->text(), "Pil\x82.SUM");
    });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    // The file now lies in bin, again with the UTF-8 bytes, although the name line was filled in
    // anew after the change of folder.
    EXPECT_EQ(dir.entries("bin"), (std::vector<std::string>{name + ".SUM"}));
}

TEST_F(SummaryOutput, WriteCancelledWritesNothing) {
    CwdOverride cwd(dir.path());
    ASSERT_NE(Show(), nullptr);
    // Both ways out are tried in turn, by Esc and by the Cancel button's shortcut; neither may
    // leave a file behind, not even an empty one.
    for (const std::uint16_t cancel : {std::uint16_t(kbEsc), std::uint16_t(0x2E00) /* Alt+C */}) {
        h.term.key(cancel);
        EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bin"}));
}

TEST_F(SummaryOutput, WriteWithoutASummaryWindowAsksNothing) {
    // No key is queued, so a dialog opened here would wait for input that the script does not
    // have.
    EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bin"}));
}

}  // namespace
