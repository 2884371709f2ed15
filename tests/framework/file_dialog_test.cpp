/*
 * Drives the file dialog with scripted keys, clicks and a simulated clock over a real scratch
 * directory, then checks what it lists, names and returns. Input and checks are queued on the
 * terminal first and play out in order once the dialog runs, so a check placed between two keys
 * sees the state between them. The name rules are also tried directly, without a dialog.
 * Directories that cannot be read are imitated by readers passed in when the dialog is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "framework/file_dialog.h"
#include "framework/input_line.h"
#include "framework/static_text.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "support/dialog_support.h"
#include "support/temp_folder.h"

using namespace framework;

using namespace platform;
using test_support::ScratchDir;
using Kind = TFileNameCheck::Kind;

namespace {

// The name is 204 bytes long: more than a list column can show, yet within the 255 that common
// file systems allow, unlike the 300-byte names used below as invalid ones.
const std::string kLong = std::string(200, 'L') + ".plt";

// A directory of pilots: names of every kind, and a few directories.
struct Pilots {
    ScratchDir dir;
    Pilots() {
        // kLong goes in as c_str() so that the braces hold one type, const char*; a std::string
        // among the literals would leave the list's type undeducible.
        for (const std::string name :
             {"ROOKIE.PLT", "rookie2.plt", "notes.txt", "my pilot.PLT", "caf\xc3\xa9.plt",
#ifndef _WIN32  // a name that is no UTF-8, which Windows names never are
              "\xff\xfe.plt",
#endif
              kLong.c_str()})
            test_support::writeBytes(dir / name, {1, 2, 3});
        // "dirplt.PLT" is a directory that matches the wildcard, which separates sorting by kind
        // from sorting by name. Pilots has to exist before ace.plt can be written into it.
        for (const char* sub : {"Pilots", "dirplt.PLT", "zeta"})
            std::filesystem::create_directory(dir / sub);
        test_support::writeBytes(dir / "Pilots/ace.plt", {1});
    }
    std::string operator/(const std::string& name) const {
        return dir / name;
    }
};

// A path or name as the host writes it: with its own separator on Windows.
std::string host(std::string path) {
#ifdef _WIN32
    // Elsewhere the path comes back unchanged, so expectations can be written with '/' on each
    // platform.
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// Gives the names in list order as the dialog shows them, in code page 437; the bytes on the host
// can differ, as "caf\x82.plt" here is "caf\xc3\xa9.plt" there.
std::vector<std::string> shownNames(const TFileDialog& d) {
    std::vector<std::string> names;
    for (const auto& e : d.fileList->entries()) names.push_back(e.shownName());
    return names;
}

// Builds a file dialog on a given directory and keeps a plain pointer to it in fd. The dialog
// itself is moved into show(), so fd owns nothing and must not be deleted; tests still read the
// chosen name through it after exec() has returned.
struct FileDialogHarness : DialogHarness {
    TFileDialog* fd = nullptr;
    TFileDialog* open(const std::string& dir, std::uint16_t options = fdOpenButton,
                      std::uint16_t historyId = 100,
                      const DirectoryReader& reader = hostDirectoryReader()) {
        // The reader is used again whenever another directory is shown, so one passed in by a test
        // has to outlive the dialog. The tests below declare theirs before the harness for that
        // reason.
        auto d = std::make_unique<TFileDialog>("*.PLT", "Open X-Wing Pilot File", "~N~ame", options,
                                               historyId, reader);
        // The constructor has already read a directory by now; this call replaces it. If it fails
        // the dialog stays where it was, which the last test relies on.
        d->setDirectory(dir);
        fd = show(std::move(d));
        return fd;
    }
    // Replaces the name line's text and presses Enter.
    void enter(const std::string& name) {
        // The order matters: Ctrl+Y acts on the focused line, so the focus has to be there first.
        // Without the emptying, text left by an earlier step could mix with the new name. An empty
        // name is allowed and leaves just Enter on an empty line.
        term.key(altLetterCode('N'));  // to the name line
        term.key(0x0019);              // Ctrl+Y empties it
        term.type(name);
        term.key(kbEnter);
    }
};

// The whole text of the message box on top: the screen may cut a long one,
// and how long it is depends on where the scratch directory lies.
std::string messageText(const FileDialogHarness& h) {
    // Takes the first static text inside the topmost modal view. The fallback string is returned
    // when there is none, so a failed search prints something readable.
    if (auto* box = dynamic_cast<TGroup*>(h.app->topModal()))
        for (const auto& v : box->subviews())
            if (auto* text = dynamic_cast<TStaticText*>(v.get())) return text->text();
    return "(no message box)";
}

}  // namespace

TEST(FileDialog, ListsMatchingFilesIgnoringCaseThenDirectories) {
    Pilots p;
    FileDialogHarness h;
    TFileDialog* d = h.open(p.dir.path());
    EXPECT_EQ(shownNames(*d), (std::vector<std::string>{"caf\x82.plt", kLong, "my pilot.PLT",
                                                        "ROOKIE.PLT", "rookie2.plt",
#ifndef _WIN32
                                                        "??.plt",
#endif
                                                        "..", "dirplt.PLT", "Pilots", "zeta"}));
    // The lambda runs inside exec(), when the script reaches it, so what it captures by reference
    // must still be alive then.
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains(" Open X-Wing Pilot File "));
        EXPECT_TRUE(h.term.contains("*.PLT")) << "the name line starts with the wildcard";
        EXPECT_TRUE(h.term.contains("ROOKIE.PLT"));
        EXPECT_TRUE(h.term.contains(host("Pilots/")));
        EXPECT_FALSE(h.term.contains("notes.txt"));
        // The directory line cuts a long path at its start, so its end shows.
        const std::string dir = hostTextToCp437(p.dir.path());
        // The min() keeps the start from wrapping below zero: a path of 52 characters is searched
        // from position 12, one of 30 from position 0.
        EXPECT_TRUE(h.term.contains(dir.substr(dir.size() - std::min<std::size_t>(dir.size(), 40))))
            << "the directory line";
        EXPECT_TRUE(h.term.contains("Open") && h.term.contains("Cancel"));
    });
    h.term.key(altLetterCode('F'));
    h.term.key(kbEsc);  // from the list
    EXPECT_TRUE(h.exec());
    EXPECT_EQ(h.result, cmCancel);

    // The last argument says that the directory is a root, which leaves out "..".
    auto root = fileListEntries(hostDirectoryReader().list("/"), "*", true);
    EXPECT_TRUE(std::none_of(root.begin(), root.end(), [](const TFileEntry& e) {
        return e.hostName == "..";
    })) << "no way up from the root";
}

// Both sets must end with cmOK, so a caller need not know which button was shown.
TEST(FileDialog, ButtonSetFollowsTheOptions) {
    for (std::uint16_t options : {fdOKButton, fdOpenButton}) {
        Pilots p;
        FileDialogHarness h;
        h.open(p.dir.path(), options);
        h.term.then([&] {
            // Button faces, not the title.
            EXPECT_EQ(h.term.contains("  Open  "), options == fdOpenButton);
            EXPECT_EQ(h.term.contains("  OK  "), options == fdOKButton);
        });
        h.term.key(altLetterCode('O'));  // the first button, whichever it is
        h.enter("rookie");
        EXPECT_TRUE(h.exec());
        EXPECT_EQ(h.result, cmOK);
    }
}

// Calls the name check directly. A directory part is matched without regard to case and takes its
// spelling from the disk, so "pilots/ace" gives "Pilots/ace.PLT". The file name keeps the case
// typed and gets the pattern's extension when it has none: "rookie" becomes "rookie.PLT" though
// ROOKIE.PLT exists.
TEST(FileDialog, NamesAreCheckedAgainstTheShownDirectory) {
    Pilots p;
    const std::string d = p.dir.path();
    struct Case {
        std::string typed;
        Kind kind;
        std::string path;
    };
    // "Pilots" is found as a directory as typed, while "dirplt" becomes one only after ".PLT" is
    // added, hence the two different kinds. For a missing directory the path names the directory
    // and drops the file part. Invalid names come back joined to the directory without an added
    // extension.
    const Case cases[] = {
        {"rookie", Kind::File, d + "/rookie.PLT"},
        {"rookie.sum", Kind::File, d + "/rookie.sum"},
        {"new name", Kind::File, d + "/new name.PLT"},
        {"pilots/ace", Kind::File, d + "/Pilots/ace.PLT"},
        {"./Pilots/../zeta/x", Kind::File, d + "/zeta/x.PLT"},
        {d + "/zeta/abs", Kind::File, d + "/zeta/abs.PLT"},
        {"Pilots", Kind::Directory, d + "/Pilots"},
        {"PILOTS/", Kind::Directory, d + "/Pilots"},
        {"..", Kind::Directory, std::filesystem::path(d).parent_path().string()},
        {"*.TXT", Kind::Wildcard, d},
        {"missing/x", Kind::MissingDirectory, d + "/missing"},
        {"missing/", Kind::MissingDirectory, d + "/missing"},
        {"dirplt", Kind::NameIsDirectory, d + "/dirplt.PLT"},
        {"", Kind::Empty, ""},
        {"   ", Kind::Empty, ""},
        {std::string(300, 'x'), Kind::Invalid, d + "/" + std::string(300, 'x')},
        {"a*/b", Kind::Invalid, d + "/a*/b"},
    };
    for (const Case& c : cases) {
        TFileNameCheck check = checkFileName(c.typed, d, "*.PLT");
        EXPECT_EQ(check.kind, c.kind) << c.typed;
        EXPECT_EQ(check.path, host(c.path)) << c.typed;
    }
    // For a pattern, path holds the directory and wildcard the pattern, so both can change at
    // once.
    EXPECT_EQ(checkFileName("*.TXT", d, "*.PLT").wildcard, "*.TXT");
    EXPECT_EQ(checkFileName("rookie", d, "ROOKIE.SUM").path, host(d + "/rookie.SUM"))
        << "a plain proposed name lends its extension too";
    EXPECT_EQ(checkFileName("rookie", d, "*.*").path, host(d + "/rookie"))
        << "a pattern lends none";
}

TEST(FileDialog, TypedNameEndsTheDialogWithAFullPath) {
    Pilots p;
    const std::pair<std::string, std::string> cases[] = {
        {"rookie", p / "rookie.PLT"},
        {"ROOKIE.PLT", p / "ROOKIE.PLT"},
        {"pilots/ace", p / "Pilots/ace.PLT"},
        {"my pilot", p / "my pilot.PLT"},
    };
    // Each case needs a fresh harness, because an accepted name ends its dialog.
    for (const auto& [typed, path] : cases) {
        FileDialogHarness h;
        h.open(p.dir.path());
        h.enter(typed);
        EXPECT_TRUE(h.exec()) << typed;
        EXPECT_EQ(h.result, cmOK);
        EXPECT_EQ(h.fd->getFileName(), host(path));
    }
}

// Walks through one long session in which each step starts from the directory the last one left,
// so steps cannot be reordered or removed on their own.
TEST(FileDialog, ChoosingADirectoryShowsItInsteadOfEnding) {
    Pilots p;
    FileDialogHarness h;
    TFileDialog* d = h.open(p.dir.path());
    h.term.key(altLetterCode('F'));  // to the list: the name line follows it
    h.term.then([&] { EXPECT_EQ(d->fileName->text(), "caf\x82.plt"); });
    // "my pilot.PLT" does not qualify, since the letter is compared with the start of the name;
    // case is ignored, so 'p' reaches "Pilots".
    h.term.key('p');  // the next entry starting with P
    h.term.then([&] { EXPECT_EQ(d->fileName->text(), host("Pilots/")); });
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_EQ(d->directory(), p / "Pilots");
        EXPECT_EQ(shownNames(*d), (std::vector<std::string>{"ace.plt", ".."}));
        EXPECT_EQ(d->fileName->text(), "ace.plt") << "the list keeps the focus and names its entry";
    });
    // A double click on "..", the second entry, goes back up.
    h.click(d->fileList, 1, 1);
    // No time is added between the two clicks, so the second counts as a double click.
    h.click(d->fileList, 1, 1);
    h.term.then([&] { EXPECT_EQ(d->directory(), p.dir.path()); });
    // With the keyboard: into Pilots again, and Enter on its ".." back up.
    h.term.keys({'p', kbEnter, kbDown});
    h.term.then([&] { EXPECT_EQ(d->fileName->text(), host("../")); });
    h.term.key(kbEnter);
    h.term.then([&] { EXPECT_EQ(d->directory(), p.dir.path()); });
    // Typing a directory shows it too, and a new wildcard filters the list.
    h.enter("zeta");
    h.term.then([&] { EXPECT_EQ(d->directory(), p / "zeta"); });
    h.enter("..");
    // The ".." before it leaves zeta, which is empty; notes.txt lies in the directory above, so
    // the new pattern has something to find there.
    h.enter("*.txt");
    h.term.then([&] {
        EXPECT_EQ(d->wildcard(), "*.txt");
        EXPECT_EQ(shownNames(*d).front(), "notes.txt");
    });
    h.execUntilScriptEnds();  // the dialog is still open
}

// Two clicks on a file open it when they come within the double-click time;
// further apart they only name it.
TEST(FileDialog, DoubleClickOnAFileOpensIt) {
    Pilots p;
    // The limit itself is excluded: at 399 ms the second press opens the file, at 400 ms it is a
    // new single click.
    for (const auto& [gapMs, opens] : {std::pair{0, true}, {399, true}, {400, false}}) {
        SCOPED_TRACE(gapMs);
        FileDialogHarness h;
        TFileDialog* d = h.open(p.dir.path());
        // The position of the name is read from the screen right here and not in a queued check,
        // so the dialog has to be painted first.
        h.flush();
        const auto [row, column] = h.term.find("ROOKIE.PLT");
        ASSERT_GE(row, 0) << h.term.dump();
        h.term.click(column + 1, row);
        h.term.advance(std::chrono::milliseconds(gapMs));
        h.term.mouse(MouseAction::Down, column + 1, row);  // a double click acts as it goes down
        if (opens) {
            EXPECT_TRUE(h.exec());
            EXPECT_EQ(h.result, cmOK);
            EXPECT_EQ(d->getFileName(), p / "ROOKIE.PLT");
        } else {
            // Here the dialog is still open, so the button is released to complete the second
            // click. In the other branch the press alone has already ended the dialog.
            h.term.mouse(MouseAction::Up, column + 1, row, 0);
            h.execUntilScriptEnds();
            EXPECT_EQ(d->fileName->text(), "ROOKIE.PLT");
        }
    }
}

// Runs all the refusals through one dialog, which shows that a refusal leaves it usable.
// Cancelling at the end still works.
TEST(FileDialog, RefusesBadNamesWithItsOwnMessages) {
    Pilots p;
    FileDialogHarness h;
    TFileDialog* d = h.open(p.dir.path());
    const std::pair<std::string, std::string> cases[] = {
        {"missing/x", "does not exist"},
        {"dirplt", "is a directory"},
        {"", "Type a file name"},
        {std::string(300, 'x'), "Invalid file name"},
    };
    for (const auto& [typed, text] : cases) {
        h.enter(typed);
        // The copy "text = text" is needed because a structured binding cannot be captured by a
        // plain [&] before C++20.
        h.term.then([&, text = text] {
            EXPECT_NE(messageText(h).find(text), std::string::npos) << messageText(h);
            EXPECT_TRUE(h.term.contains(" Error "));
        });
        h.term.key(kbEnter);  // closes the message
        h.term.then([&] {
            EXPECT_FALSE(h.term.contains(" Error "));
            EXPECT_EQ(h.app->topModal(), d) << "the file dialog is still running";
        });
    }
    h.term.key(kbEsc);
    EXPECT_TRUE(h.exec());
    EXPECT_EQ(h.result, cmCancel);
}

TEST(FileDialog, UnusualHostNamesAreChosenByTheirBytes) {
    Pilots p;
    // Entries 0, 1 and 5 of the list: UTF-8, very long, not UTF-8 at all.
    const std::pair<int, std::string> cases[] = {
        {0, "caf\xc3\xa9.plt"},
        {1, kLong},
#ifndef _WIN32
        {5, "\xff\xfe.plt"},
#endif
    };
    // The binding named host hides the function host() inside this loop, so the expected path is
    // compared without converting separators.
    for (const auto& [item, host] : cases) {
        FileDialogHarness h;
        TFileDialog* d = h.open(p.dir.path());
        h.term.key(altLetterCode('F'));
        h.term.then([&, item = item] { d->fileList->focusItem(item); });
        h.term.key(kbEnter);
        EXPECT_TRUE(h.exec()) << host;
        EXPECT_EQ(d->getFileName(), p / host);
    }
    // A name typed in code page 437 becomes UTF-8 on the host.
    FileDialogHarness h;
    h.open(p.dir.path());
    h.enter("caf\x82");
    EXPECT_TRUE(h.exec());
    // The extension is ".PLT" from the pattern, not the ".plt" of the similar file on disk: the
    // typed name is completed, not matched to an existing one.
    EXPECT_EQ(h.fd->getFileName(), p / "caf\xc3\xa9.PLT");
}

TEST(FileDialog, SurvivesDirectoriesThatVanishOrCannotBeRead) {
    Pilots p;
    std::filesystem::create_directory(p / "gone");
    {
        FileDialogHarness h;
        TFileDialog* d = h.open(p / "gone");
        // Removing the directory from within the script makes it vanish after the dialog has
        // listed it; removed earlier, it could not be opened at all.
        h.term.then([&] { std::filesystem::remove(p / "gone"); });
        h.term.key(kbEnter);  // "*.PLT": look at the shown directory again
        h.term.then([&] {
            EXPECT_NE(messageText(h).find("does not exist"), std::string::npos) << messageText(h);
        });
        h.term.key(kbEnter);
        h.enter("..");
        // Going up works even though the directory being left no longer exists.
        h.term.then([&] { EXPECT_EQ(d->directory(), p.dir.path()); });
        h.execUntilScriptEnds();
    }
    // Refuses paths that contain "zeta" and passes the rest to the base class, so the dialog opens
    // normally and fails just on the later change of directory.
    struct Locked : DirectoryReader {
        DirListing list(const std::string& path) const override {
            if (path.find("zeta") == std::string::npos) return DirectoryReader::list(path);
            return {IoStatus::fromErrno(EACCES), {}};
        }
    } locked;
    {
        FileDialogHarness h;
        TFileDialog* d = h.open(p.dir.path(), fdOpenButton, 100, locked);
        h.enter("zeta");
        h.term.then([&] {
            EXPECT_NE(messageText(h).find("Permission denied"), std::string::npos)
                << messageText(h);
        });
        h.term.key(kbEnter);
        h.term.then([&] {
            EXPECT_EQ(d->directory(), p.dir.path()) << "the old directory stays";
            // The list's range has to agree with the entries it kept. Were it reset or taken from
            // the failed listing, the old names would stay in the list but could not be reached
            // properly.
            EXPECT_EQ(d->fileList->range, int(shownNames(*d).size()));
            EXPECT_GT(d->fileList->range, 0);
        });
        h.execUntilScriptEnds();
    }
    // Fails for each path, including the one read while the dialog is being built, so no listing
    // ever succeeds.
    struct AllLocked : DirectoryReader {
        DirListing list(const std::string&) const override {
            return {IoStatus::fromErrno(EACCES), {}};
        }
    } allLocked;
    {
        FileDialogHarness h;
        TFileDialog* d = h.open(p.dir.path(), fdOpenButton, 100, allLocked);
        h.term.then([&] {
            EXPECT_EQ(shownNames(*d), std::vector<std::string>{".."}) << "only the way up";
        });
        h.enter("rookie");
        EXPECT_TRUE(h.exec()) << "a name can still be typed";
        // The name is joined to the process's current directory, not to the scratch one:
        // setDirectory() could not read its target, so the dialog never moved there.
        EXPECT_EQ(d->getFileName(), joinPath(currentDirectory(), "rookie.PLT"));
    }
}
