// The path utilities with Windows' drives and DOS's rules for them, checked
// on any host; and with POSIX's, which have no drives.
#include <gtest/gtest.h>

#include <string>

#include "pilot/path_utils.h"

using pilot::DirWithoutDrive;
using pilot::DriveLetter;
using pilot::PathPart;
using pilot::PathPartKind;
using platform::PathStyle;

namespace {

// The letter comes back in upper case without its colon, and the folder without its last separator
// unless it is the root. A name with a drive but no folder, such as d:ROOKIE.PLT, gives an empty
// folder, and a \\srv\share path has no drive. Under POSIX rules a backslash is an ordinary
// character, so c:\games\rookie.plt is one file name with neither drive nor folder.
TEST(DrivePaths, DriveLetterAndFolderWithoutIt) {
    struct Case {
        const char* name;
        PathStyle style;
        const char* drive;
        const char* dir;
    } cases[] = {
        {"c:\\games\\xwing\\rookie.plt", PathStyle::Windows, "C", "\\games\\xwing"},
        {"C:\\ROOKIE.PLT", PathStyle::Windows, "C", "\\"},
        {"C:/GAMES/ROOKIE.PLT", PathStyle::Windows, "C", "/GAMES"},
        {"d:ROOKIE.PLT", PathStyle::Windows, "D", ""},
        {"\\\\srv\\share\\ROOKIE.PLT", PathStyle::Windows, "", "\\\\srv\\share"},
        {"ROOKIE.PLT", PathStyle::Windows, "", ""},
        {"/games/rookie.plt", PathStyle::Posix, "", "/games"},
        {"/rookie.plt", PathStyle::Posix, "", "/"},
        {"c:\\games\\rookie.plt", PathStyle::Posix, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriveLetter(c.name, c.style), c.drive) << c.name;
        EXPECT_EQ(DirWithoutDrive(c.name, c.style), c.dir) << c.name;
    }
}

// The three parts joined give the name back, so the directory keeps its drive and last separator
// and the extension its dot. The extension starts at the last dot after the last separator:
// ROOKIE.SAVE.PLT gives .PLT, while the dot in G.D does not count.
TEST(DrivePaths, PartsSplitAtEitherSeparatorAndTheDrive) {
    struct Case {
        const char* name;
        const char* dir;
        const char* base;
        const char* ext;
    } cases[] = {
        {"C:\\G\\ROOKIE.PLT", "C:\\G\\", "ROOKIE", ".PLT"},
        {"C:\\G/ROOKIE.PLT", "C:\\G/", "ROOKIE", ".PLT"},
        {"C:ROOKIE", "C:", "ROOKIE", ""},
        {"C:\\G.D\\ROOKIE", "C:\\G.D\\", "ROOKIE", ""},
        {"ROOKIE.SAVE.PLT", "", "ROOKIE.SAVE", ".PLT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathPart(c.name, PathPartKind::Directory, PathStyle::Windows), c.dir) << c.name;
        EXPECT_EQ(PathPart(c.name, PathPartKind::Name, PathStyle::Windows), c.base) << c.name;
        EXPECT_EQ(PathPart(c.name, PathPartKind::Extension, PathStyle::Windows), c.ext) << c.name;
    }
}

}  // namespace
