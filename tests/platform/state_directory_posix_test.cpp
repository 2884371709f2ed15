// The state folder as POSIX hosts name it (XDG_STATE_HOME, HOME), and a
// folder there already that others may write in or that is another user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/state_directory.h"
#include "support/temp_folder.h"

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

// A folder that is there already keeps copies only when it is the user's own
// and no one else may write in it: another user could read, swap or remove them.
TEST(StateDirectory, AFolderThereAlreadyIsUsedOnlyWhenItIsTheUsersAlone) {
    test_support::ScratchDir dir;
    const struct {
        mode_t mode;
        bool otherOwner;
        const char* reason;  // "" accepted
    } cases[] = {
        {0700, false, ""},
        {0755, false, ""},
        {0777, false, "others may write in the folder"},
        {0770, false, "others may write in the folder"},
        {01777, false, "others may write in the folder"},
        {0700, true, "the folder belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.otherOwner ? " theirs" : ""));
        const std::string path = dir / "talven";
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.otherOwner && (::geteuid() != 0 || ::chown(path.c_str(), 65534, 65534) != 0)) {
            ::rmdir(path.c_str());
            continue;  // only root can give a folder away
        }
        EXPECT_EQ(makePrivateDirectories(path).reason, c.reason);
        ::rmdir(path.c_str());
    }
    EXPECT_EQ(stateDirectories("/x", "/h"),
              (std::vector<std::string>{"/x/talven", "/h/.local/state/talven"}));
    EXPECT_EQ(stateDirectories("/h/.local/state", "/h"),
              std::vector<std::string>{"/h/.local/state/talven"});
    EXPECT_EQ(stateDirectories("relative", nullptr), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
