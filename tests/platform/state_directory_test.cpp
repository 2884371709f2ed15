// The folder of the program's own files, and making it private.
#include "platform/state_directory.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>

#include "support/temp_folder.h"

namespace platform {
namespace {

TEST(StateDirectory, MadeWithItsMissingParentsForThisUserAlone) {
    test_support::ScratchDir dir;
    const std::string path = dir / "home/.local/state/talven";
    ASSERT_TRUE(makePrivateDirectories(path).ok());
    for (const char* part :
         {"home", "home/.local", "home/.local/state", "home/.local/state/talven"}) {
#ifdef _WIN32
        // A folder has no mode here: it is made, and is the user's as any new one.
        EXPECT_TRUE(std::filesystem::is_directory(test_support::pathOf(dir / part))) << part;
#else
        struct stat st {};
        ASSERT_EQ(::stat((dir / part).c_str(), &st), 0) << part;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << part;
#endif
    }
    EXPECT_TRUE(makePrivateDirectories(path).ok()) << "there already";

    test_support::writeBytes(dir / "file", {1});
    const IoStatus inTheWay = makePrivateDirectories(dir / "file/talven");
#ifdef _WIN32
    EXPECT_EQ(inTheWay.error, ENOENT);  // Windows finds no path through a file
#else
    EXPECT_EQ(inTheWay.error, ENOTDIR);
#endif
    EXPECT_EQ(makePrivateDirectories(dir / "file").error, ENOTDIR);
}

}  // namespace
}  // namespace platform
