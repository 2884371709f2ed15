// Recovery copies of unsaved edits: their names, where they go when the
// pilot's folder takes no file, and finding them again at the next open.
#include "pilot/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <utility>

#include "support/file_test_support.h"
#include "support/sample_pilot.h"

namespace pilot {
namespace {

using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

std::vector<std::uint8_t> bytesOf(const TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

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

TEST(RecoveryCopy, BesideThePilotWithANumberWhenTheNameIsTaken) {
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    const std::vector<std::uint8_t> original(kPilotRecordSize, 0x11);
    writeBytes(pilot, original);
    TPilotRecord edited = MakeSamplePilot();

    const RecoveryOutcome first = KeepRecoveryCopy(pilot, edited, dir / "state");
    ASSERT_TRUE(first.kept) << first.reason;
    EXPECT_EQ(first.path, dir / "ROOKIE.PLT.save");
    EXPECT_EQ(readBytes(first.path), bytesOf(edited));

    // A dangling link takes its name too: nothing is written through it.
    ASSERT_EQ(::symlink("nowhere", (dir / "ROOKIE.PLT.save.1").c_str()), 0);
    edited.status = 2;
    const RecoveryOutcome second = KeepRecoveryCopy(pilot, edited, dir / "state");
    ASSERT_TRUE(second.kept) << second.reason;
    EXPECT_EQ(second.path, dir / "ROOKIE.PLT.save.2");
    EXPECT_EQ(readBytes(second.path), bytesOf(edited));
    EXPECT_NE(readBytes(first.path), bytesOf(edited)) << "an older copy is kept as it was";

    EXPECT_EQ(readBytes(pilot), original) << "the pilot file is never touched";
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ROOKIE.PLT", "ROOKIE.PLT.save",
                                                       "ROOKIE.PLT.save.1", "ROOKIE.PLT.save.2"}));
}

// Another program makes the chosen name just before the copy takes it, as
// the only step that could replace a file: with the rename that refuses to
// replace, or with a hard link where the system has none.
class NameTakenMeanwhile : public platform::FileSystem {
  public:
    explicit NameTakenMeanwhile(bool renameRefused) : renameRefused_(renameRefused) {}
    int renameNoReplace(const std::string& from, const std::string& to) const override {
        takeOnce(to);
        if (!renameRefused_) return FileSystem::renameNoReplace(from, to);
        errno = ENOSYS;
        return -1;
    }
    int link(const std::string& from, const std::string& to) const override {
        takeOnce(to);
        return FileSystem::link(from, to);
    }

  private:
    void takeOnce(const std::string& path) const {
        if (!std::exchange(taken_, true)) writeBytes(path, {'t', 'h', 'e', 'i', 'r', 's'});
    }
    bool renameRefused_;
    mutable bool taken_ = false;
};

TEST(RecoveryCopy, ANameTakenWhileTheCopyIsWrittenIsLeftAloneAndTheNextTried) {
    for (bool renameRefused : {false, true}) {
        SCOPED_TRACE(renameRefused ? "by a hard link" : "by a rename");
        ScratchDir dir;
        const std::string pilot = dir / "ROOKIE.PLT";
        const std::vector<std::uint8_t> original(kPilotRecordSize, 0x33);
        writeBytes(pilot, original);
        const TPilotRecord edited = MakeSamplePilot();

        NameTakenMeanwhile fs(renameRefused);
        const RecoveryOutcome out = KeepRecoveryCopy(pilot, edited, dir / "state", fs);
        ASSERT_TRUE(out.kept) << out.reason;
        EXPECT_EQ(out.path, dir / "ROOKIE.PLT.save.1");
        EXPECT_EQ(readBytes(out.path), bytesOf(edited));
        EXPECT_EQ(readBytes(dir / "ROOKIE.PLT.save"),
                  (std::vector<std::uint8_t>{'t', 'h', 'e', 'i', 'r', 's'}));
        EXPECT_EQ(readBytes(pilot), original) << "the pilot file is never touched";
        EXPECT_EQ(dir.entries(),
                  (std::vector<std::string>{"ROOKIE.PLT", "ROOKIE.PLT.save", "ROOKIE.PLT.save.1"}));
    }
}

TEST(RecoveryCopy, EveryNumberTakenIsNoPlace) {
    ScratchDir dir;
    const std::string base = dir / "A.PLT";
    writeBytes(base + ".save", {});
    for (int n = 1; n <= kMaxRecoveryNumber; ++n)
        writeBytes(base + ".save." + std::to_string(n), {});
    EXPECT_EQ(FreeRecoveryName(base), std::nullopt);
    RefusingFolder none(dir / "nothing");
    const RecoveryOutcome out = KeepRecoveryCopy(base, MakeSamplePilot(), "", none);
    EXPECT_FALSE(out.kept);
    EXPECT_EQ(out.reason, "every name up to A.PLT.save.999 is taken");
}

TEST(RecoveryCopy, AFolderThatTakesNoFileSendsTheCopyToTheStateFolder) {
    ScratchDir dir;
    ::mkdir((dir / "pilots").c_str(), 0755);
    const std::string pilot = dir / "pilots/ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x22));
    const TPilotRecord edited = MakeSamplePilot();
    RefusingFolder readOnly(dir / "pilots");

    const std::string state = dir / "state/talven";
    const RecoveryOutcome out = KeepRecoveryCopy(pilot, edited, state, readOnly);
    ASSERT_TRUE(out.kept) << out.reason;
    EXPECT_EQ(out.path, state + "/ROOKIE.PLT.save");
    EXPECT_EQ(readBytes(out.path), bytesOf(edited));
    struct stat st {};
    ASSERT_EQ(::stat(state.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(dir.entries("pilots"), std::vector<std::string>{"ROOKIE.PLT"});

    // A second pilot of that name from elsewhere gets the next number there.
    EXPECT_EQ(KeepRecoveryCopy(pilot, edited, state, readOnly).path, state + "/ROOKIE.PLT.save.1");

    RefusingFolder nowhere(dir.path());
    const RecoveryOutcome none = KeepRecoveryCopy(pilot, edited, dir / "other", nowhere);
    EXPECT_FALSE(none.kept);
    const std::string refused = "the folder does not allow new files (Permission denied)";
    EXPECT_EQ(none.reason, "beside it, " + refused + "; in " + (dir / "other") + ", " + refused);
}

// The copy is read by whoever may read the pilot, whatever the umask; in the
// state folder it is the user's alone where the pilot is not more private.
TEST(RecoveryCopy, TakesThePilotsPermissionBitsAtMostTheUsersInTheStateFolder) {
    const struct {
        mode_t pilot, beside, inState;
    } cases[] = {{0600, 0600, 0600},
                 {0644, 0644, 0600},
                 {0640, 0640, 0600},
                 {0400, 0400, 0400},
                 {04755, 0755, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.pilot);
        ScratchDir dir;
        ::mkdir((dir / "pilots").c_str(), 0755);
        const std::string pilot = dir / "pilots/ROOKIE.PLT";
        writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x44));
        ASSERT_EQ(::chmod(pilot.c_str(), c.pilot), 0);
        RefusingFolder readOnly(dir / "pilots");

        const mode_t mask = ::umask(0);
        const RecoveryOutcome beside = KeepRecoveryCopy(pilot, MakeSamplePilot(), "");
        const RecoveryOutcome inState =
            KeepRecoveryCopy(pilot, MakeSamplePilot(), dir / "state", readOnly);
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

TEST(RecoveryCopy, OnlyACopyNewerThanThePilotIsFoundAndTheNewestOfThem) {
    test_support::UtcZone utc;
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0));
    setModified(pilot, 1'800'000'000);  // 2027-01-15 08:00 UTC
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "none there";

    writeBytes(pilot + ".save", {});
    setModified(pilot + ".save", 1'799'999'000);
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "older: the pilot was saved since";

    for (const char* other :
         {"ROOKIE.PLT.saved", "ROOKIE.PLT.save.x", "ROOKIE.PLT.save.01", "OTHER.PLT.save"}) {
        writeBytes(dir / other, {});
        setModified(dir / other, 1'800'009'000);
    }
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "names of no copy of this pilot";

    writeBytes(pilot + ".save.3", {});
    setModified(pilot + ".save.3", 1'800'000'600);
    writeBytes(pilot + ".save.1", {});
    setModified(pilot + ".save.1", 1'800'000'060);
    const auto kept = NewerRecoveryCopy(pilot);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, pilot + ".save.3");
    EXPECT_EQ(KeptEditsMessage(pilot, *kept),
              "Unsaved edits of ROOKIE.PLT from 2027-01-15 08:10 were kept in ROOKIE.PLT.save.3.");
}

}  // namespace
}  // namespace pilot
