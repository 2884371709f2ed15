/*
 * Checks how pilot paths are split, put in upper case, looked up without regard to case and
 * completed to a full pilot file name. The splitting tests work on strings alone, by the host's
 * own path rules; the others build files in a scratch folder first. The last test also changes the
 * working directory of the process, which a guard object puts back.
 */
#include "pilot/path_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_folder.h"

using namespace pilot;

namespace {

using test_support::ScratchDir;
using test_support::writeBytes;

// A name that is only .PLT has an empty name part, and a path ending in a separator has only a
// directory. The dot in a.b/c belongs to the folder, so there is no extension.
TEST(PathUtils, SplitsHostPaths) {
    const struct {
        std::string name, dir, namePart, ext, dirWithoutDrive;
    } cases[] = {
        {"/home/ace/pilots/rookie.v2.plt", "/home/ace/pilots/", "rookie.v2", ".plt",
         "/home/ace/pilots"},
        {"ROOKIE", "", "ROOKIE", "", ""},
        {"/ROOKIE.PLT", "/", "ROOKIE", ".PLT", "/"},
        {"a.b/c", "a.b/", "c", "", "a.b"},
        {"pilots/.PLT", "pilots/", "", ".PLT", "pilots"},
        {"pilots/", "pilots/", "", "", "pilots"},
        {"A_VERY_LONG_PILOT_NAME.plt", "", "A_VERY_LONG_PILOT_NAME", ".plt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathPart(c.name, PathPartKind::Directory), c.dir);
        EXPECT_EQ(PathPart(c.name, PathPartKind::Name), c.namePart);
        EXPECT_EQ(NamePart(c.name), c.namePart);
        EXPECT_EQ(PathPart(c.name, PathPartKind::Extension), c.ext);
        EXPECT_EQ(DirWithoutDrive(c.name), c.dirWithoutDrive);
        EXPECT_EQ(DriveLetter(c.name), "");
    }
}

TEST(PathUtils, UpperCaseTouchesOnlyAsciiLetters) {
    // The bytes above 127 must come through unchanged, whatever a locale would make of them.
    EXPECT_EQ(UpperCase("rookie-z9_a\x82\xE9{}"), "ROOKIE-Z9_A\x82\xE9{}");
}

TEST(PathUtils, FileExistsAndSizeIgnoreCase) {
    ScratchDir dir;
    writeBytes(dir / "Rookie.plt", std::vector<std::uint8_t>(1706));
    std::filesystem::create_directory(dir / "Sub");
    EXPECT_TRUE(FileExists(dir / "ROOKIE.PLT"));
    // A folder or a pattern with a match counts as existing, yet neither has a size: GetFileSize
    // gives -1 for them, as for a missing file.
    EXPECT_TRUE(FileExists(dir / "sub"));
    EXPECT_TRUE(FileExists(dir / "*.PLT"));
    EXPECT_FALSE(FileExists(dir / "other.plt"));
    EXPECT_EQ(GetFileSize(dir / "ROOKIE.PLT"), 1706);
    EXPECT_EQ(GetFileSize(dir / "Sub"), -1);
    EXPECT_EQ(GetFileSize(dir / "*.PLT"), -1);
    EXPECT_EQ(GetFileSize(dir / "other.plt"), -1);
}

// The working directory belongs to the whole process, so the destructor puts it back even when the
// test returns early.
class CurrentDir {
  public:
    explicit CurrentDir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDir() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

// chosen/ is the directory of the dialog, current/ the working directory.
TEST(PathUtils, NormalizePilotNameChosenDirectoryFirstCurrentForOpenOnly) {
    ScratchDir root;
    const std::string chosen = root / "chosen";
    const std::string current = root / "current";
    std::filesystem::create_directories(chosen + "/sub");
    std::filesystem::create_directories(current);
    writeBytes(chosen + "/Rookie.plt", {1});
    writeBytes(current + "/ROOKIE.PLT", {2});
    writeBytes(current + "/Other.PLT", {3});
    std::filesystem::create_directory(chosen + "/Box.plt");  // a directory does not count
    writeBytes(current + "/box.plt", {4});
    // Declared after the scratch folder and so destroyed before it: the process has left the
    // folder by the time that object goes.
    CurrentDir cd(current);

    // The extension becomes .PLT, and a file found without regard to case gives its own spelling,
    // so rookie turns into Rookie.plt. When opening, a name missing from its folder is tried in
    // the working directory: chosen/other.plt finds Other.PLT there. Saving keeps the chosen
    // folder and gives chosen/other.PLT. With no match in either place the typed folder stays, as
    // for nowhere.x.
    const struct {
        std::string typed;
        bool open;
        std::string expected;
    } cases[] = {
        {chosen + "/rookie", true, chosen + "/Rookie.plt"},
        {chosen + "/ROOKIE.SUM", false, chosen + "/Rookie.plt"},
        {chosen + "/sub/../rookie.plt", true, chosen + "/Rookie.plt"},
        {chosen + "/other.plt", true, current + "/Other.PLT"},
        {chosen + "/other.plt", false, chosen + "/other.PLT"},
        {chosen + "/nowhere.x", true, chosen + "/nowhere.PLT"},
        {chosen + "/box", true, current + "/box.plt"},
        {root / "CHOSEN/new", false, chosen + "/new.PLT"},
        {"rookie", true, current + "/ROOKIE.PLT"},
        {"./other", false, current + "/Other.PLT"},
    };
    for (const auto& c : cases) {
        std::string name = c.typed;
        // The name is rewritten in place, so the call gets a copy and the typed text stays for the
        // failure message.
        NormalizePilotName(name, c.open);
        std::string expected = c.expected;
#ifdef _WIN32
        std::replace(expected.begin(), expected.end(), '/', '\\');  // the host's separator
#endif
        EXPECT_EQ(name, expected) << c.typed << (c.open ? " (open)" : " (save as)");
    }
}

}  // namespace
