// Recovery copies and POSIX permission bits: the pilot's, the umask's and
// those of a state folder that others may write in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include "pilot/recovery_copy.h"
#include "support/environment.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

namespace pilot {
namespace {

using test_support::ScratchDir;
using test_support::writeBytes;

// New files may not be made in one folder, as in a read-only one (which
// root, running the tests, would not be refused).
class RefusingFolder : public platform::FileSystem {
  public:
    explicit RefusingFolder(std::string folder) : folder_(std::move(folder) + "/") {}
    int open(const std::string& path, int flags, mode_t mode) const override {
        if (path.starts_with(folder_) && (flags & O_CREAT)) {
            errno = EACCES;
            return -1;
        }
        return FileSystem::open(path, flags, mode);
    }

  private:
    std::string folder_;
};

void setModified(const std::string& path, std::time_t when) {
    ASSERT_TRUE(test_support::setFileTime(path, when)) << path;
}

// The copy is read by whoever may read the pilot, whatever the umask; in the
// state folder it is the user's alone where the pilot is not more private.
TEST(RecoveryCopy, TakesThePilotsPermissionBitsAtMostTheUsersInTheStateFolder) {
    const struct {
        mode_t pilot, beside, inState;
    } cases[] = {{0600, 0600, 0600}, {0644, 0644, 0600},  {0640, 0640, 0600},
                 {0400, 0400, 0400}, {04755, 0644, 0600}, {0777, 0666, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.pilot);
        ScratchDir dir;
        ::mkdir((dir / "pilots").c_str(), 0755);
        const std::string pilot = dir / "pilots/ROOKIE.PLT";
        writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x44));
        ASSERT_EQ(::chmod(pilot.c_str(), c.pilot), 0);
        RefusingFolder readOnly(dir / "pilots");

        const mode_t mask = ::umask(0);
        const RecoveryOutcome beside =
            KeepRecoveryCopy(pilot, platform::permissionBits(pilot), MakeSamplePilot(), {});
        const RecoveryOutcome inState = KeepRecoveryCopy(
            pilot, platform::permissionBits(pilot), MakeSamplePilot(), {dir / "state"}, readOnly);
        ::umask(mask);
        ASSERT_TRUE(beside.kept) << beside.reason;
        ASSERT_TRUE(inState.kept) << inState.reason;
        EXPECT_EQ(inState.path, dir / "state/ROOKIE.PLT.save");
        struct stat st {};
        ASSERT_EQ(::stat(beside.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.beside) << std::oct << st.st_mode;
        ASSERT_EQ(::stat(inState.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.inState) << std::oct << st.st_mode;
    }
}

// The mode the pilot had when it was loaded, less the execute bits, decides;
// not whatever is at its name at the end (a world-writable folder, a file
// made executable), and a pilot removed meanwhile leaves a copy that only
// the user may read.
TEST(RecoveryCopy, TakesTheModeThePilotHadWhenItWasLoaded) {
    enum class AtEnd { Same, Widened, Folder, Gone };
    const struct {
        std::optional<mode_t> loaded;
        AtEnd atEnd;
        mode_t copy;
    } cases[] = {
        {0644, AtEnd::Same, 0644},         {0644, AtEnd::Widened, 0644}, {0755, AtEnd::Same, 0644},
        {0664, AtEnd::Folder, 0664},       {0644, AtEnd::Gone, 0600},    {0640, AtEnd::Gone, 0600},
        {std::nullopt, AtEnd::Same, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << c.loaded.value_or(0) << " " << static_cast<int>(c.atEnd));
        ScratchDir dir;
        const std::string pilot = dir / "ROOKIE.PLT";
        writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x44));
        if (c.atEnd == AtEnd::Widened) ::chmod(pilot.c_str(), 0777);
        if (c.atEnd == AtEnd::Folder || c.atEnd == AtEnd::Gone) ::unlink(pilot.c_str());
        if (c.atEnd == AtEnd::Folder) {
            ::mkdir(pilot.c_str(), 0777);
            ::chmod(pilot.c_str(), 01777);
        }
        const mode_t mask = ::umask(0);
        const RecoveryOutcome out = KeepRecoveryCopy(pilot, c.loaded, MakeSamplePilot(), {});
        ::umask(mask);
        ASSERT_TRUE(out.kept) << out.reason;
        struct stat st {};
        ASSERT_EQ(::stat(out.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << st.st_mode;
    }
}

// A state folder that others may write in is passed over, with the reason,
// for the next; a copy kept in a state folder is found at the next open.
TEST(RecoveryCopy, AStateFolderOthersMayWriteIsPassedOverAndCopiesThereAreFound) {
    test_support::UtcZone utc;
    ScratchDir dir;
    ::mkdir((dir / "pilots").c_str(), 0755);
    const std::string pilot = dir / "pilots/ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x77));
    setModified(pilot, 1'800'000'000);
    ::mkdir((dir / "open").c_str(), 0700);
    ::chmod((dir / "open").c_str(), 0777);
    RefusingFolder readOnly(dir / "pilots");

    const RecoveryOutcome out =
        KeepRecoveryCopy(pilot, 0644, MakeSamplePilot(), {dir / "open", dir / "mine"}, readOnly);
    ASSERT_TRUE(out.kept) << out.reason;
    EXPECT_EQ(out.path, dir / "mine/ROOKIE.PLT.save");
    EXPECT_EQ(dir.entries("open"), std::vector<std::string>{});
    const RecoveryOutcome none =
        KeepRecoveryCopy(pilot, 0644, MakeSamplePilot(), {dir / "open"}, readOnly);
    EXPECT_EQ(none.reason,
              "beside it, the folder does not allow new files (Permission denied); in " +
                  (dir / "open") + ", others may write in the folder");

    setModified(out.path, 1'800'000'600);
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "beside the pilot only";
    const auto found = NewerRecoveryCopy(pilot, {dir / "open", dir / "mine"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, out.path);
    EXPECT_EQ(KeptEditsMessage(pilot, *found),
              "Unsaved edits of ROOKIE.PLT from 2027-01-15 08:10 "
              "were kept in " +
                  out.path + ".");
}

}  // namespace
}  // namespace pilot
