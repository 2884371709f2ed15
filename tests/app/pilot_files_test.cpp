/*
 * Runs the application on a scripted terminal to check how pilot files are found, opened, refused
 * and saved. A test makes a scratch folder the current directory, writes files into it, starts the
 * harness with or without a name from the command line, and queues keys and checks. The functions
 * given to term.then run in their turn between the keys, not where they are written, so they see
 * the screen and state of that moment. Checks of the files on disk mostly follow the end of the
 * script. InScratch is declared before the harness, so the application is gone before the old
 * directory returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "platform/keys.h"
#include "support/app/app_harness.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace commands;
using namespace pilot;

using namespace platform;
using namespace test_support;
namespace fs = std::filesystem;

namespace {

// A scratch directory that is the current one while the test runs.
struct InScratch {
    // Declared before saved and destroyed after the destructor's body has run, so the process has
    // already left the folder when dir is destroyed. Windows, for one, does not remove a directory
    // that is some process's current one.
    ScratchDir dir;
    // Read by its initialiser, before the constructor's body changes the current path.
    fs::path saved = fs::current_path();
    InScratch() { fs::current_path(dir.path()); }
    ~InScratch() { fs::current_path(saved); }
};

// The seed is fixed, so a second call with the same n gives the same bytes; tests call it again
// for the expected content instead of keeping a copy. A shorter result is the start of a longer
// one.
std::vector<std::uint8_t> randomBytes(std::size_t n) {
    std::mt19937 gen(7);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = std::uint8_t(gen());
    return v;
}

// Looks at the desktop's current view alone. The cast gives null for another kind of view or for
// none, and both count as no dialog.
bool dialogUp(AppHarness& h) {
    return dynamic_cast<TFileDialog*>(h.app->deskTop->current);
}

}  // namespace

// The typed name has neither the extension nor, in the first round, the case of the file on disk,
// so a match needs both rules at once.
TEST(PilotFiles, NamedOnTheCommandLineIgnoringCaseAndWithoutExtension) {
    for (const char* stored : {"ROOKIE.PLT", "rookie.plt"}) {
        InScratch s;
        writeBytes(s.dir / stored, randomBytes(1706));
        AppHarness h(std::string("rookie"));
        h.tick();
        h.term.then([&] {
            EXPECT_TRUE(h.app->state.pilotLoaded) << stored;
            EXPECT_TRUE(h.app->state.pilotSaved);
            // Shown as the file is named on disk, not as it was typed.
            EXPECT_EQ(h.app->pilotFileName, stored);
            EXPECT_EQ(h.term.titles().back(), std::string(stored) + " - TALVEN");
            EXPECT_FALSE(dialogUp(h));
            // Shows by which way the pilot came in: the command for a named file was handled, not
            // the open dialog.
            EXPECT_TRUE(h.app->saw(cmLoadNamed));
        });
        h.runUntilScriptEnds();
        // The pilot in memory must give back the file byte for byte, even though its content is
        // random and not a plausible pilot.
        EXPECT_EQ(
            std::vector<std::uint8_t>(h.app->pilot.bytes().begin(), h.app->pilot.bytes().end()),
            randomBytes(1706));
    }
}

TEST(PilotFiles, WithoutAnArgumentTheOpenDialogComesFirst) {
    InScratch s;
    AppHarness h;
    h.term.then([&] {
        EXPECT_TRUE(dialogUp(h));
        EXPECT_TRUE(h.term.contains("Open X-Wing Pilot File")) << h.term.dump();
    });
    h.term.key(kbEsc);
    h.term.then([&] {
        EXPECT_FALSE(dialogUp(h));
        EXPECT_FALSE(h.app->state.pilotLoaded);
        // With no pilot in memory, the commands that save, edit or summarise one have to be off.
        for (auto c : {cmSavePilot, cmSavePilotAs, cmEditTraining, cmEditProfile, cmEditTour1,
                       cmQuickRevive, cmSummary})
            EXPECT_FALSE(h.app->commandEnabled(c)) << c;
        // The cast is needed because adding 4 yields an int, while the list in braces must have
        // one type. These commands stay on without a pilot.
        for (auto c : {std::uint16_t(cmEditTour1 + 4), cmEditTour8, cmOpenPilot, cmAbout})
            EXPECT_TRUE(h.app->commandEnabled(c)) << c;
    });
    h.runUntilScriptEnds();
}

TEST(PilotFiles, WrongSizesAndDirectoriesAreRefused) {
    // An empty file and the two sizes next to the accepted 1706 bytes, one below and one above.
    for (std::size_t size : {std::size_t(0), std::size_t(1705), std::size_t(1707)}) {
        InScratch s;
        writeBytes(s.dir / "BAD.PLT", randomBytes(size));
        AppHarness h(std::string("BAD.PLT"));
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains("This file doesn't look like a pilot file.")) << size;
        });
        // Closes the message, so that the next check sees what the application does after it.
        h.term.key(kbEnter);
        h.term.then([&] {
            EXPECT_FALSE(h.app->state.pilotLoaded);
            EXPECT_FALSE(dialogUp(h)) << "no open dialog after a rejection";
        });
        h.runUntilScriptEnds();
    }
    InScratch s;
    // A directory under a pilot's name: "DIR" is completed to DIR.PLT, which exists but cannot be
    // read as a file, and the message differs from the one for a wrong size.
    fs::create_directory(s.dir / "DIR.PLT");
    AppHarness h(std::string("DIR"));
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Cannot open DIR.PLT")) << h.term.dump(); });
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_FALSE(h.app->state.pilotLoaded); });
    h.runUntilScriptEnds();
}

TEST(PilotFiles, OpenAndSaveWithoutEditsReproducesTheFile) {
    InScratch s;
    auto bytes = randomBytes(1706);
    writeBytes(s.dir / "ACE.PLT", bytes);
    AppHarness h;
    h.term.type("ace");
    h.term.key(kbEnter);
    h.term.then([&] {
        // An ASSERT inside a lambda leaves the lambda, not the test: if the load failed, Save As
        // is not requested, but the script goes on.
        ASSERT_TRUE(h.app->state.pilotLoaded) << h.term.dump();
        // The dialog yields a full path with the name as on disk. Comparing as paths keeps a
        // difference in separators on Windows from mattering.
        EXPECT_EQ(fs::path(h.app->pilotFileName), fs::path(s.dir / "ACE.PLT"));
        // Save As to the same name writes the same bytes back.
        h.app->putEvent(TEvent::command(cmSavePilotAs));
    });
    h.tick();
    h.term.type("ACE.PLT");
    h.term.key(kbEnter);
    h.runUntilScriptEnds();
    EXPECT_EQ(readBytes(s.dir / "ACE.PLT"), bytes);
    EXPECT_TRUE(h.app->state.pilotSaved);
}

TEST(PilotFiles, SaveAsReplacesAndTakesThePilotExtension) {
    InScratch s;
    writeBytes(s.dir / "ACE.PLT", randomBytes(1706));
    // A uniform filling that cannot be mistaken for the random bytes, so the later comparison
    // proves the content was replaced.
    writeBytes(s.dir / "OTHER.PLT", std::vector<std::uint8_t>(1706, 0xEE));
    AppHarness h(std::string("ACE"));
    h.term.then([&] { h.app->putEvent(TEvent::command(cmSavePilotAs)); });
    h.tick();
    // The typed extension gives way to the pilot one, and other.PLT then meets the existing
    // OTHER.PLT.
    h.term.type("other.txt");
    h.term.key(kbEnter);
    h.term.then([&] { h.app->putEvent(TEvent::command(cmSavePilotAs)); });
    h.tick();
    // No file of this name exists, so the typed case is kept and the extension is added:
    // clone.PLT.
    h.term.type("clone");
    h.term.key(kbEnter);
    h.runUntilScriptEnds();
    EXPECT_EQ(readBytes(s.dir / "OTHER.PLT"), randomBytes(1706)) << "replaced, ignoring case";
    EXPECT_EQ(readBytes(s.dir / "clone.PLT"), randomBytes(1706));
    EXPECT_FALSE(fs::exists(s.dir / "other.txt"));
}

// Each answer to the prompt lets the quit go on, Esc included; the answers differ in whether the
// edit reaches the disk.
TEST(PilotFiles, QuitWithUnsavedEditsAsksAndTheAboutBoxEndsTheRun) {
    struct Case {
        std::uint16_t answer;
        bool saved;
    };
    for (Case c : {Case{kbEnter, true}, Case{std::uint16_t('n'), false}, Case{kbEsc, false}}) {
        InScratch s;
        writeBytes(s.dir / "ACE.PLT", randomBytes(1706));
        AppHarness h(std::string("ACE.PLT"));
        h.term.then([&] {
            // The rank is stored in byte 3 of the file, which is where the test looks for the 5
            // afterwards.
            h.app->pilot.rank = 5;
            h.app->state.pilotSaved = false;
        });
        h.term.key(altLetterCode('X'));
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains("Modified Pilot file in memory not Saved!  Save now?"))
                << h.term.dump();
        });
        h.term.key(c.answer);
        ASSERT_TRUE(h.run()) << "the prompt cannot stop the quit";
        // Holds for the two unsaved answers because byte 3 of the seeded file is not 5 to begin
        // with. A change of seed or length has to keep that so.
        EXPECT_EQ(readBytes(s.dir / "ACE.PLT")[3] == 5, c.saved);
        // A second script, queued after the first run has ended: the About box belongs to
        // shutDown(), which waits in it until Enter.
        h.term.then([&] { EXPECT_TRUE(h.term.contains("About TALVEN")); });
        h.term.key(kbEnter);
        EXPECT_TRUE(RunScripted(h.term, ScriptEnd::Returns, [&] { h.app->shutDown(); }))
            << "the About box closes on Enter and shut-down returns";
    }
}

TEST(PilotFiles, OpenWithUnsavedEditsAsksThenOpensWhateverTheAnswer) {
    InScratch s;
    writeBytes(s.dir / "ACE.PLT", randomBytes(1706));
    AppHarness h(std::string("ACE.PLT"));
    // Clearing the flag is enough to count as an edit here; the pilot's bytes stay as loaded.
    h.term.then([&] { h.app->state.pilotSaved = false; });
    h.term.key(kbF3);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Save now?")); });
    h.term.key('n');
    h.term.then([&] { EXPECT_TRUE(dialogUp(h)); });
    // Leaving the dialog without a choice must not drop the pilot that was in memory before it
    // opened.
    h.term.key(kbEsc);
    h.term.then([&] {
        EXPECT_TRUE(h.app->state.pilotLoaded);
        EXPECT_FALSE(h.app->state.pilotSaved) << "the edited pilot stays in memory";
    });
    h.runUntilScriptEnds();
}

TEST(PilotFiles, AFailedSaveIsReportedAndClaimsNothing) {
    InScratch s;
    fs::create_directory(s.dir / "gone");
    writeBytes(s.dir / "gone/ACE.PLT", randomBytes(1706));
    AppHarness h(std::string("gone/ACE.PLT"));
    h.term.then([&] {
        ASSERT_TRUE(h.app->state.pilotLoaded);
        // The folder goes after the load, so the pilot is in memory but its file has nowhere to be
        // written.
        fs::remove_all(s.dir / "gone");
        h.app->state.pilotSaved = false;
    });
    h.tick();  // idle enables Save
    h.term.key(kbF2);
    h.term.then([&] {
        // The message names the file without its folder: "gone/ACE.PLT" would not match this text.
        EXPECT_TRUE(h.term.contains("Cannot save ACE.PLT")) << h.term.dump();
        EXPECT_FALSE(h.app->state.pilotSaved);
    });
    h.term.key(kbEnter);
    h.runUntilScriptEnds();
    // The list covers the whole scratch folder, so a re-created "gone" would fail the check as
    // well.
    auto left = s.dir.entries();
    EXPECT_TRUE(left.empty()) << "no temporary file left behind: " << (left.empty() ? "" : left[0]);
}

// Choosing to save at the prompt makes the quit depend on the save: when it fails, the program
// stays open with the edited rank, where answering "No" would have let it end.
TEST(PilotFiles, AFailedSaveAtTheQuitPromptKeepsTheProgramAndTheEdits) {
    InScratch s;
    fs::create_directory(s.dir / "gone");
    writeBytes(s.dir / "gone/ACE.PLT", randomBytes(1706));
    AppHarness h(std::string("gone/ACE.PLT"));
    h.term.then([&] {
        fs::remove_all(s.dir / "gone");
        h.app->pilot.rank = 4;
        h.app->state.pilotSaved = false;
    });
    h.term.key(altLetterCode('X'));
    h.term.key(kbEnter);  // Yes
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Cannot save ACE.PLT")) << h.term.dump(); });
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_EQ(h.app->pilot.rank, 4) << "the edits are still there";
        EXPECT_FALSE(h.app->state.pilotSaved);
    });
    h.runUntilScriptEnds();  // the quit did not happen
}

TEST(PilotFiles, AnArgumentThatNamesNothingGivesTheOpenDialogSilently) {
    for (const char* arg : {"nosuch", "nosuch.PLT", ""}) {
        InScratch s;
        // Braces are needed: with parentheses this line would declare a function h that takes a
        // string named arg.
        AppHarness h{std::string(arg)};
        h.term.then([&] {
            EXPECT_TRUE(dialogUp(h)) << arg;
            EXPECT_TRUE(h.term.contains("Open X-Wing Pilot File"));
            // Looks for the end of the refusal message. The dialog's title has "Pilot File" in
            // capitals and without a full stop, so it cannot match.
            EXPECT_FALSE(h.term.contains("pilot file.")) << "no message";
            EXPECT_TRUE(h.app->pilotFileName.empty());
            EXPECT_FALSE(h.app->saw(cmLoadNamed));
        });
        h.runUntilScriptEnds();
    }
}

TEST(PilotFiles, AfterARejectedLoadTheEditsAskAgainAndYesWritesNothing) {
    InScratch s;
    const auto good = randomBytes(1706);
    const auto bad = randomBytes(1000);
    writeBytes(s.dir / "ACE.PLT", good);
    writeBytes(s.dir / "BAD.PLT", bad);
    AppHarness h(std::string("ACE.PLT"));
    h.term.then([&] {
        ASSERT_TRUE(h.app->state.pilotLoaded);
        h.app->state.pilotSaved = false;  // as after an edit
    });
    h.term.key(kbF3);
    h.term.key('n');  // not saved; the open dialog follows
    h.term.type("bad");
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_TRUE(h.term.contains("This file doesn't look like a pilot file.")); });
    h.term.key(kbEnter);
    h.term.then([&] {
        // The refused load has cleared pilotLoaded but left pilotSaved false, and that flag alone
        // makes the quit below ask.
        EXPECT_FALSE(h.app->state.pilotLoaded);
        EXPECT_FALSE(h.app->state.pilotSaved) << "keeps its value";
    });
    h.term.key(altLetterCode('X'));
    h.term.then([&] { EXPECT_TRUE(h.term.contains("Save now?")) << "asked again"; });
    // There is no loaded pilot to write, so "Yes" lets the quit proceed and both files keep their
    // bytes.
    h.term.key(kbEnter);  // Yes
    EXPECT_TRUE(h.run());
    EXPECT_EQ(readBytes(s.dir / "BAD.PLT"), bad) << "the refused file is left alone";
    EXPECT_EQ(readBytes(s.dir / "ACE.PLT"), good);
}

namespace {

// A script's --set, or a second editor, wrote the file while the screen held
// edits: each save from the screen asks before it undoes that, "No" leaves
// the other program's bytes, "Yes" saves over them. A save of our own is
// what the file is compared with next.
TEST(PilotFiles, ASaveOverAnotherProgramsChangeAsksFirst) {
    InScratch s;
    writeBytes(s.dir / "ACE.PLT", randomBytes(1706));
    // Byte 3 is 0x42 here, distinct from the ranks 5 and 3 used below, so that byte tells whose
    // save is on disk.
    const auto theirs = std::vector<std::uint8_t>(1706, 0x42);
    AppHarness h(std::string("ace"));
    h.term.then([&] {
        ASSERT_TRUE(h.app->state.pilotLoaded);
        h.app->pilot.rank = 5;
        h.app->state.pilotSaved = false;
        // Written behind the application's back, after it has read the file and while it holds an
        // edit.
        writeBytes(s.dir / "ACE.PLT", theirs);
    });
    // Gives the idle pass that enables Save once the flag has changed; F2 would otherwise find the
    // command off.
    h.tick();
    h.term.key(kbF2);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains("ACE.PLT was changed by another program since it was opened."))
            << h.term.dump();
        EXPECT_TRUE(h.term.contains("Save over it?")) << h.term.dump();
    });
    h.term.key('n');
    h.term.then([&] {
        EXPECT_EQ(readBytes(s.dir / "ACE.PLT"), theirs);
        EXPECT_FALSE(h.app->state.pilotSaved);
    });
    // Asks again, since "No" did not make the other program's bytes the ones to compare with; the
    // 'y' then answers that second question.
    h.term.key(kbF2);
    h.term.key('y');
    h.term.then([&] {
        EXPECT_EQ(readBytes(s.dir / "ACE.PLT")[3], 5);
        EXPECT_TRUE(h.app->state.pilotSaved);
        // A further edit after the save, so that the next F2 has something new to write: byte 3
        // must go from 5 to 3.
        h.app->pilot.rank = 3;
        h.app->state.pilotSaved = false;
    });
    h.tick();
    h.term.key(kbF2);  // over our own save: no question
    h.term.then([&] {
        EXPECT_FALSE(h.term.contains("Save over it?")) << h.term.dump();
        EXPECT_EQ(readBytes(s.dir / "ACE.PLT")[3], 3);
    });
    h.runUntilScriptEnds();
}

}  // namespace
