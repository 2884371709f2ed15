// The folder of the program's own files, and making it private.
#include "platform/state_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/file_test_support.h"

namespace platform {
namespace {

TEST(StateDirectory, FromTheStateHomeElseTheHomeAndOnlyAbsolute) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/s", "/h", "/s/talven"},
        {nullptr, "/h", "/h/.local/state/talven"},
        {"", "/h", "/h/.local/state/talven"},
        {"relative", "/h", "/h/.local/state/talven"},
        {nullptr, nullptr, ""},
        {nullptr, "h", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stateDirectory(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(StateDirectory, MadeWithItsMissingParentsForThisUserAlone) {
    test_support::ScratchDir dir;
    const std::string path = dir / "home/.local/state/talven";
    ASSERT_TRUE(makePrivateDirectories(path).ok());
    for (const char* part :
         {"home", "home/.local", "home/.local/state", "home/.local/state/talven"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / part).c_str(), &st), 0) << part;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
    }
    EXPECT_TRUE(makePrivateDirectories(path).ok()) << "there already";

    test_support::writeBytes(dir / "file", {1});
    const IoStatus inTheWay = makePrivateDirectories(dir / "file/talven");
    EXPECT_EQ(inTheWay.error, ENOTDIR);
    EXPECT_EQ(makePrivateDirectories(dir / "file").error, ENOTDIR);
}

}  // namespace
}  // namespace platform
