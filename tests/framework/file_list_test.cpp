/*
 * Checks how a directory listing becomes the entries of the file dialog's list: which names are
 * kept, their order, how they are shown and whether their bytes are moved or copied. The order is
 * compared with a simple reference sort that gets the same names in the same sequence. A last test
 * uses a reader that looks at the screen at the moment it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/file_dialog.h"
#include "framework/file_list.h"
#include "support/harness.h"

using namespace framework;
using namespace platform;

namespace {

// The order as it was before names were folded once: a plain sort that folds
// ASCII letters at every comparison, ties left where that sort leaves them.
std::vector<std::string> sortedAsBefore(std::vector<std::string> names) {
    // Folds A to Z alone, so 'B' (66) becomes 98, the code of 'b'. Taking an unsigned char keeps
    // bytes such as 0xe9 at 233, after 'z'; as negative numbers they would sort before the
    // letters.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
                return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
            });
    });
    return names;
}

// The names go in as files, with a pattern that matches everything and the root flag set, so no
// ".." is added and the result can be compared one to one with the sorted input.
std::vector<std::string> listedFiles(const std::vector<std::string>& names) {
    DirListing listing;
    for (const auto& n : names) listing.entries.push_back({n, false});
    std::vector<std::string> out;
    for (const auto& e : fileListEntries(listing, "*", true)) out.push_back(e.hostName);
    return out;
}

}  // namespace

TEST(FileList, OrderIsTheFoldedSortOfBeforeWithItsTies) {
    // Case-only ties, bytes above ASCII (after 'z', unsigned), '_' between the
    // cases, prefixes, and long names that agree in their first sixteen bytes.
    const std::vector<std::string> fixed = {"b.plt",
                                            "B.PLT",
                                            "a",
                                            "A",
                                            "_x",
                                            "Zed",
                                            "zed",
                                            "caf\xc3\xa9",
                                            "cafe",
                                            "CAFE",
                                            "\xff",
                                            "~",
                                            "abcdefghijklmnopQ",
                                            "ABCDEFGHIJKLMNOPq",
                                            "abcdefghijklmnop",
                                            "abcdefghijklmnopr",
                                            "abcdefghijklmnoZ",
                                            "x.Plt.bak",
                                            "[1]",
                                            "@home"};
    // "b.plt" and "B.PLT" compare equal, and std::sort promises no order for equals. Both sides
    // therefore have to start from the same sequence and make the same comparisons for the ties to
    // agree.
    EXPECT_EQ(listedFiles(fixed), sortedAsBefore(fixed));

    // Many entries (past the small-list path of the sort), with many ties.
    std::mt19937 random(7);
    // The fixed seed gives the same names on each run, so a failure can be repeated. The '.' after
    // \xe9 also ends the escape; a hex digit there would be read as part of it.
    const std::string alphabet = "aAbB_~\xe9.0Z";
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        // Lengths run from 1 to 20. About 150 of the 3000 names have a single character out of
        // ten, which yields plenty of ties, and the longer ones pass the sixteen-byte mark.
        int length = 1 + int(random() % 20);
        for (int k = 0; k < length; ++k) name += alphabet[random() % alphabet.size()];
        many.push_back(name);
    }
    EXPECT_EQ(listedFiles(many), sortedAsBefore(many));
}

// The pattern drops x.txt but is not applied to directories, so "alpha" and "Sub" stay. With the
// root flag false, ".." is put between the two groups.
TEST(FileList, FilesThenParentThenDirectoriesEachSorted) {
    DirListing listing;
    listing.entries = {{"b.PLT", false}, {"Sub", true},   {"a.plt", false},
                       {"x.txt", false}, {"alpha", true}, {"caf\xc3\xa9.plt", false}};
    std::vector<std::string> host, shown;
    for (const auto& e : fileListEntries(listing, "*.PLT", false)) {
        host.push_back(e.hostName);
        shown.push_back(e.shownName());
    }
    EXPECT_EQ(host, (std::vector<std::string>{"a.plt", "b.PLT", "caf\xc3\xa9.plt", "..", "alpha",
                                              "Sub"}));
    EXPECT_EQ(shown[2], "caf\x82.plt") << "shown in code page 437";
}

// A folder may hold a million names: the list takes each name's bytes from
// the listing instead of copying them (names past the string's own room).
TEST(FileList, NamesAreMovedOutOfTheListing) {
    DirListing listing;
    // Each name has at least 28 characters, too long for the buffer inside a string in the common
    // libraries, so its bytes lie on the heap. The numbers count down, which makes the sort
    // reorder the entries, and each fifth entry is a directory.
    for (int i = 0; i < 50; ++i)
        listing.entries.push_back(
            {"a pilot of a long name " + std::to_string(49 - i) + ".PLT", i % 5 == 0});
    std::vector<const char*> bytes;
    // Just the addresses are noted. A moved string hands over its heap block and keeps the
    // address; a copy would have a new one.
    for (const DirEntry& e : listing.entries) bytes.push_back(e.name.data());
    const auto entries = fileListEntries(std::move(listing), "*.PLT", false);
    // 40 files, 10 directories and the added "..", whose name does not come from the listing and
    // is skipped below.
    ASSERT_EQ(entries.size(), 51u);
    for (const TFileEntry& e : entries) {
        if (e.hostName == "..") continue;
        EXPECT_NE(std::find(bytes.begin(), bytes.end(), e.hostName.data()), bytes.end())
            << e.hostName;
    }
}

TEST(FileList, TheScreenIsPaintedBeforeTheFolderIsRead) {
    Harness<> h;
    // Records the state of the screen when the directory is read. The member painted is mutable
    // because list() is const, and the empty listing returned is enough, as no names are checked.
    struct Watching : DirectoryReader {
        Harness<>& h;
        mutable bool painted = false;
        explicit Watching(Harness<>& harness) : h(harness) {}
        DirListing list(const std::string&) const override {
            painted = h.term.flushCount() > 0 && h.term.cell(0, 1).ch == 0xB0;
            return {};
        }
    } reader(h);
    // Constructing the dialog is all that is needed, since the constructor reads the directory. If
    // it did not call the reader, painted would stay false and the test would fail.
    TFileDialog dialog("*.PLT", "Open", "~N~ame", fdOpenButton, 100, reader);
    EXPECT_TRUE(reader.painted) << "the desktop shows while a big folder is read";
}
