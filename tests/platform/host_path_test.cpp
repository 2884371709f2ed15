// The path rules of both kinds of host, checked here whatever the host.
#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/state_directory.h"
#include "platform/utf16.h"
#include "platform/windows_names.h"

using platform::PathStyle;

namespace {

// Tables of literal inputs go through the path, name and encoding functions, and the results are
// compared exactly. The path functions take the style, and where needed the base folder, as
// arguments, so Windows rows can run on a POSIX host and the reverse. Root length and absoluteness
// come first, since resolving, splitting and joining paths depend on where the root ends. Name
// checks, the long path prefix, UTF-16 conversion and the state directory follow. The tests share
// only these two constants, so their order does not matter.
constexpr PathStyle kWin = PathStyle::Windows;
constexpr PathStyle kPosix = PathStyle::Posix;

TEST(HostPath, RootsOfEachKind) {
    struct Case {
        const char* path;
        PathStyle style;
        std::size_t root;
        bool absolute;
    } cases[] = {
        {"/x", kPosix, 1, true},
        {"x/y", kPosix, 0, false},
        {"C:\\x", kPosix, 0, false},
        {"C:\\x", kWin, 3, true},
        {"c:/x", kWin, 3, true},
        {"C:x", kWin, 2, false},
        {"\\x", kWin, 1, false},
        {"\\\\srv\\share\\x", kWin, 12, true},
        {"\\\\srv\\share", kWin, 11, true},
        {"\\\\?\\C:\\x", kWin, 7, true},
        {"\\\\?\\UNC\\srv\\share\\x", kWin, 18, true},
        {"x", kWin, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::rootLength(c.path, c.style), c.root) << c.path;
        EXPECT_EQ(platform::isAbsolutePath(c.path, c.style), c.absolute) << c.path;
    }
}

// The base supplies whatever the path lacks. \TOP\A.PLT takes only the drive from D:\X, while
// d:a.plt takes the folder too, because drive letters match whatever their case. E:A.PLT names
// another drive than the base, so it starts at the root of E. Surplus .. steps stop at the root,
// which for a share is \\srv\share\.
TEST(HostPath, AbsolutePathsResolveDotsDrivesAndShares) {
    struct Case {
        const char* path;
        const char* base;
        PathStyle style;
        const char* expected;
    } cases[] = {
        {"GAMES\\ROOKIE.PLT", "C:\\XWING", kWin, "C:\\XWING\\GAMES\\ROOKIE.PLT"},
        {"..\\..\\..\\A.PLT", "C:\\X\\Y", kWin, "C:\\A.PLT"},
        {"\\TOP\\A.PLT", "D:\\X", kWin, "D:\\TOP\\A.PLT"},
        {"E:A.PLT", "D:\\X", kWin, "E:\\A.PLT"},
        {"d:a.plt", "D:\\X", kWin, "D:\\X\\a.plt"},
        {"C:/x/./y//z", "D:\\", kWin, "C:\\x\\y\\z"},
        {"\\\\srv\\share\\p\\..\\..\\a.plt", "C:\\", kWin, "\\\\srv\\share\\a.plt"},
        {"..", "C:\\", kWin, "C:\\"},
        {"a.plt", "\\\\srv\\share", kWin, "\\\\srv\\share\\a.plt"},
        {"a/../b", "/x", kPosix, "/x/b"},
        {"/", "/x", kPosix, "/"},
        {"../../..", "/x", kPosix, "/"},
        {"C:\\x", "/h", kPosix, "/h/C:\\x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::absolutePath(c.path, c.base, c.style), c.expected) << c.path;
}

TEST(HostPath, FolderAndNameOfAPath) {
    struct Case {
        const char* path;
        PathStyle style;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\A.PLT", kWin, "C:\\", "A.PLT"},
        {"C:A.PLT", kWin, "C:", "A.PLT"},
        {"C:\\G\\A.PLT", kWin, "C:\\G", "A.PLT"},
        {"C:\\G/A.PLT", kWin, "C:\\G", "A.PLT"},
        {"A.PLT", kWin, ".", "A.PLT"},
        {"\\\\srv\\share\\A.PLT", kWin, "\\\\srv\\share\\", "A.PLT"},
        {"/A", kPosix, "/", "A"},
        {"a/b", kPosix, "a", "b"},
        {"a\\b", kPosix, ".", "a\\b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::directoryOf(c.path, c.style), c.folder) << c.path;
        EXPECT_EQ(platform::lastName(c.path, c.style), c.name) << c.path;
    }
    // A separator goes in only where the folder does not already end in one, and the slashes
    // already there keep their form.
    EXPECT_EQ(platform::joinPath("C:\\", "A", kWin), "C:\\A");
    EXPECT_EQ(platform::joinPath("C:\\G", "A", kWin), "C:\\G\\A");
    EXPECT_EQ(platform::joinPath("C:/G/", "A", kWin), "C:/G/A");
    EXPECT_EQ(platform::joinPath("/g", "a", kPosix), "/g/a");
}

// The device check looks at the part before the first dot, ignoring case and trailing spaces, so
// CON .PLT is refused as CON. Digits 1 to 9 make a port name, which leaves COM0 and COM10 as good
// names.
TEST(WindowsNames, DevicesAndForbiddenCharactersAreRefused) {
    struct Case {
        const char* name;
        const char* problem;  // nullptr: a good name
    } cases[] = {
        {"NUL.PLT", "NUL is the name of a device"},
        {"nul", "nul is the name of a device"},
        {"Com1.tmp", "Com1 is the name of a device"},
        {"LPT9", "LPT9 is the name of a device"},
        {"CON .PLT", "CON is the name of a device"},
        {"aux.x.y", "aux is the name of a device"},
        {"conout$", "conout$ is the name of a device"},
        {"A<B.PLT", "the name holds <, which Windows does not allow"},
        {"A:B", "the name holds :, which Windows does not allow"},
        {"A\"B", "the name holds \", which Windows does not allow"},
        {"A\tB", "the name holds a control character"},
        {"ROOKIE.PLT.", "the name ends in a dot or a space, which Windows does not allow"},
        {"ROOKIE.PLT ", "the name ends in a dot or a space, which Windows does not allow"},
        {"COM0.PLT", nullptr},
        {"COM10", nullptr},
        {"CONSOLE.PLT", nullptr},
        {"NULL.PLT", nullptr},
        {"ROOKIE.PLT", nullptr},
        {"\xC3\x84RGER.PLT", nullptr},
    };
    for (const Case& c : cases) {
        const auto problem = platform::windowsNameProblem(c.name);
        // The fallback text lets a name wrongly accepted fail the comparison instead of reading an
        // empty optional.
        if (c.problem)
            EXPECT_EQ(problem.value_or("(none)"), c.problem) << c.name;
        else
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
    }
}

TEST(WindowsNames, LongPathsTakeThePrefix) {
    // 300 characters put any path holding this folder beyond the classic Windows limit of 260.
    const std::string folder(300, 'd');
    EXPECT_EQ(platform::longPathForm("C:\\G\\A.PLT"), "C:\\G\\A.PLT");
    // Slashes must become backslashes here, since Windows does not convert them after the prefix.
    EXPECT_EQ(platform::longPathForm("C:/" + folder + "/A.PLT"),
              "\\\\?\\C:\\" + folder + "\\A.PLT");
    EXPECT_EQ(platform::longPathForm("\\\\srv\\share\\" + folder),
              "\\\\?\\UNC\\srv\\share\\" + folder);
    // A relative name cannot take the prefix, nor one that has it.
    EXPECT_EQ(platform::longPathForm(folder + "\\A.PLT"), folder + "\\A.PLT");
    EXPECT_EQ(platform::longPathForm("\\\\?\\C:\\" + folder), "\\\\?\\C:\\" + folder);
}

TEST(Utf16, NamesGoThereAndBackUnchanged) {
    // Windows file names may hold unpaired surrogates, so these must survive the round trip. The A
    // between them keeps them from forming a valid pair.
    const std::u16string lone{0xD800, u'A', 0xDC00};
    for (const std::u16string& name :
         {std::u16string(u"ROOKIE.PLT"), std::u16string(u"\u00C4rger"),
          std::u16string(u"\u65E5\u672C"), std::u16string(u"\U0001F600"), lone})
        EXPECT_EQ(platform::utf8ToUtf16(platform::utf16ToUtf8(name)), name);
    EXPECT_EQ(platform::utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::utf8ToUtf16("\xC3\x84"), u"\u00C4");
    // Bytes that are no UTF-8: a cut sequence, an overlong form, a stray byte.
    EXPECT_EQ(platform::utf8ToUtf16("A\xC3"), u"A\uFFFD");
    // Each rejected byte gives its own U+FFFD, so two bytes give two and the three below give
    // three.
    EXPECT_EQ(platform::utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(platform::utf8ToUtf16("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(platform::utf8ToUtf16("\xFF"), u"\uFFFD");
}

TEST(StateDirectory, WindowsKeepsItUnderLocalAppData) {
    EXPECT_EQ(platform::windowsStateDirectory("C:\\Users\\p\\AppData\\Local"),
              "C:\\Users\\p\\AppData\\Local\\talven");
    EXPECT_EQ(platform::windowsStateDirectory("C:\\Users\\p\\AppData\\Local\\"),
              "C:\\Users\\p\\AppData\\Local\\talven");
    // Null, a relative path and a path without a drive all give an empty string, not a folder that
    // would depend on the current directory or drive.
    EXPECT_EQ(platform::windowsStateDirectory(nullptr), "");
    EXPECT_EQ(platform::windowsStateDirectory("AppData"), "");
    EXPECT_EQ(platform::windowsStateDirectory("\\Users"), "");
}

}  // namespace
