// Recovery copies of unsaved edits: their names, where they go when the
// pilot's folder takes no file, and finding them again at the next open.
#include "pilot/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/host_path.h"
#include "support/environment.h"
#include "support/record_bytes.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

namespace pilot {
namespace {

using test_support::BytesOf;
using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

// New files may not be made in one folder, as in a read-only one (which
// root, running the tests, would not be refused).
class RefusingFolder : public platform::FileSystem {
  public:
    // The folder is given without a trailing separator, because inFolder looks for the separator
    // just past its last character.
    explicit RefusingFolder(std::string folder) : folder_(std::move(folder)) {}
    // Only opens that could create a file are refused, so files already in the folder can still be
    // read. The caller learns the cause from errno, and EACCES is where the "Permission denied" in
    // the expected reason comes from.
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        if (inFolder(path) && (flags & O_CREAT)) {
            errno = EACCES;
            return -1;
        }
        return FileSystem::open(path, flags, mode);
    }

  private:
    // The length test comes first so that the index after it is in range. The separator test keeps
    // a sibling apart: for /t/pilots, /t/pilots/A.PLT matches and /t/pilots2/A.PLT does not. Files
    // in deeper folders match as well, and the last case of the state folder test needs that.
    bool inFolder(const std::string& path) const {
        return path.size() > folder_.size() && path.starts_with(folder_) &&
               platform::isPathSeparator(path[folder_.size()], platform::kHostPathStyle);
    }
    std::string folder_;
};

// name in folder, as the host joins them.
std::string inside(const std::string& folder, const std::string& name) {
    return platform::joinPath(folder, name, platform::kHostPathStyle);
}

// A failed ASSERT_TRUE returns from this helper alone, so the calling test records the failure but
// runs on.
void setModified(const std::string& path, std::time_t when) {
    ASSERT_TRUE(test_support::setFileTime(path, when)) << path;
}

TEST(RecoveryCopy, BesideThePilotWithANumberWhenTheNameIsTaken) {
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    const std::vector<std::uint8_t> original(kPilotRecordSize, 0x11);
    writeBytes(pilot, original);
    TPilotRecord edited = MakeSamplePilot();

    // The state folder is offered but does not exist. The listing at the end has no "state", which
    // shows the fallback stays untouched while the pilot's own folder takes files.
    const RecoveryOutcome first =
        KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {dir / "state"});
    ASSERT_TRUE(first.kept) << first.reason;
    EXPECT_EQ(first.path, dir / "ROOKIE.PLT.save");
    EXPECT_EQ(readBytes(first.path), BytesOf(edited));

#ifdef _WIN32
    writeBytes(dir / "ROOKIE.PLT.save.1", {});  // links need a privilege here
#else
    // A dangling link takes its name too: nothing is written through it.
    ASSERT_EQ(::symlink("nowhere", (dir / "ROOKIE.PLT.save.1").c_str()), 0);
#endif
    // The second copy must differ from the first, or the later check that the first was not
    // overwritten could not tell them apart.
    edited.status = 2;
    const RecoveryOutcome second =
        KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {dir / "state"});
    ASSERT_TRUE(second.kept) << second.reason;
    EXPECT_EQ(second.path, dir / "ROOKIE.PLT.save.2");
    EXPECT_EQ(readBytes(second.path), BytesOf(edited));
    EXPECT_NE(readBytes(first.path), BytesOf(edited)) << "an older copy is kept as it was";

    EXPECT_EQ(readBytes(pilot), original) << "the pilot file is never touched";
    // The full listing also shows that no working file is left behind and that nothing was made at
    // the link's target.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ROOKIE.PLT", "ROOKIE.PLT.save",
                                                       "ROOKIE.PLT.save.1", "ROOKIE.PLT.save.2"}));
}

// Another program makes the chosen name just before the copy takes it, as
// the only step that could replace a file: with the rename that refuses to
// replace, or with a hard link where the system has none.
class NameTakenMeanwhile : public platform::FileSystem {
  public:
    // The flag picks the step under test: false lets the real rename meet the other file, true
    // forces the way through link.
    explicit NameTakenMeanwhile(bool renameRefused) : renameRefused_(renameRefused) {}
    // The other file is made here, after the name was chosen as free and before it is taken.
    // ENOSYS then stands for a system without this call, which has the caller turn to link.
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
    // Only the first call writes, so .save is lost but .save.1 stays free; taking each name in
    // turn would use up all the numbers. The flag is mutable because the overrides are const.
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

        // A new object for each pass starts with taken_ false, so the hard link pass loses its
        // first name too.
        NameTakenMeanwhile fs(renameRefused);
        const RecoveryOutcome out =
            KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {dir / "state"}, fs);
        ASSERT_TRUE(out.kept) << out.reason;
        EXPECT_EQ(out.path, dir / "ROOKIE.PLT.save.1");
        EXPECT_EQ(readBytes(out.path), BytesOf(edited));
        EXPECT_EQ(readBytes(dir / "ROOKIE.PLT.save"),
                  (std::vector<std::uint8_t>{'t', 'h', 'e', 'i', 'r', 's'}));
        EXPECT_EQ(readBytes(pilot), original) << "the pilot file is never touched";
        // The copy is first written under another name, the from of the rename or link. It must be
        // gone after the lost attempt as well as after the successful one.
        EXPECT_EQ(dir.entries(),
                  (std::vector<std::string>{"ROOKIE.PLT", "ROOKIE.PLT.save", "ROOKIE.PLT.save.1"}));
    }
}

TEST(RecoveryCopy, EveryNumberTakenIsNoPlace) {
    ScratchDir dir;
    const std::string base = dir / "A.PLT";
    // A.PLT itself is never made, since only the names beside it count. The plain name and the
    // numbers 1 to 999 make 1000 files.
    writeBytes(base + ".save", {});
    for (int n = 1; n <= kMaxRecoveryNumber; ++n)
        writeBytes(base + ".save." + std::to_string(n), {});
    EXPECT_EQ(FreeRecoveryName(base), std::nullopt);
    // This folder is not the one the copy would go to, so nothing is refused here and the failure
    // comes from the names alone. With no fallback folder given, the reason is the bare sentence
    // without a "beside it" part.
    RefusingFolder none(dir / "nothing");
    const RecoveryOutcome out =
        KeepRecoveryCopy(base, platform::permissionBits(base), MakeSamplePilot(), {}, none);
    EXPECT_FALSE(out.kept);
    EXPECT_EQ(out.reason, "every name up to A.PLT.save.999 is taken");
}

TEST(RecoveryCopy, AFolderThatTakesNoFileSendsTheCopyToTheStateFolder) {
    ScratchDir dir;
    std::filesystem::create_directory(test_support::pathOf(dir / "pilots"));
    const std::string pilot = dir / "pilots/ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x22));
    const TPilotRecord edited = MakeSamplePilot();
    RefusingFolder readOnly(dir / "pilots");

    // Neither state nor talven exists yet, so both levels have to be made before the copy can be
    // written.
    const std::string state = dir / "state/talven";
    const RecoveryOutcome out =
        KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {state}, readOnly);
    ASSERT_TRUE(out.kept) << out.reason;
    EXPECT_EQ(out.path, inside(state, "ROOKIE.PLT.save"));
    EXPECT_EQ(readBytes(out.path), BytesOf(edited));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(state.c_str(), &st), 0);
    // The edits may be private, so a state folder made for them is open to its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif
    EXPECT_EQ(dir.entries("pilots"), std::vector<std::string>{"ROOKIE.PLT"});

    // A second pilot of that name from elsewhere gets the next number there.
    EXPECT_EQ(
        KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {state}, readOnly).path,
        inside(state, "ROOKIE.PLT.save.1"));

    // Refusing the whole scratch folder covers both places at once, beside the pilot and in
    // "other".
    RefusingFolder nowhere(dir.path());
    const RecoveryOutcome none =
        KeepRecoveryCopy(pilot, platform::permissionBits(pilot), edited, {dir / "other"}, nowhere);
    EXPECT_FALSE(none.kept);
    const std::string refused = "the folder does not allow new files (Permission denied)";
    // The reason has one part for each place tried, in the order of trying, with the fallback
    // folder named by its path.
    EXPECT_EQ(none.reason, "beside it, " + refused + "; in " + (dir / "other") + ", " + refused);
}

TEST(RecoveryCopy, OnlyACopyNewerThanThePilotIsFoundAndTheNewestOfThem) {
    // The message at the end shows a local time, so the zone is fixed to make 08:10 come out on
    // every machine.
    test_support::UtcZone utc;
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0));
    setModified(pilot, 1'800'000'000);  // 2027-01-15 08:00 UTC
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "none there";

    writeBytes(pilot + ".save", {});
    setModified(pilot + ".save", 1'799'999'000);
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "older: the pilot was saved since";

    // Each name misses the pattern in one way: a longer suffix, a suffix that is no number, a
    // leading zero, another pilot. All are 9000 seconds newer than the pilot, so only the name can
    // rule them out.
    for (const char* other :
         {"ROOKIE.PLT.saved", "ROOKIE.PLT.save.x", "ROOKIE.PLT.save.01", "OTHER.PLT.save"}) {
        writeBytes(dir / other, {});
        setModified(dir / other, 1'800'009'000);
    }
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "names of no copy of this pilot";
    // The name is well formed and the time is newer, so only the file type can exclude it. The
    // link .save.8 leads to the same folder and must be excluded after being followed.
    ASSERT_TRUE(std::filesystem::create_directory(test_support::pathOf(pilot + ".save.7")));
#ifndef _WIN32
    ASSERT_EQ(::symlink("ROOKIE.PLT.save.7", (pilot + ".save.8").c_str()), 0);
#endif
    setModified(pilot + ".save.7", 1'800'009'000);
    EXPECT_EQ(NewerRecoveryCopy(pilot), std::nullopt) << "a folder is no copy, however new";

    // Number 3 is 600 seconds newer than the pilot and number 1 only 60, though number 1 is
    // written last. The file times decide, not the order of creation or the lowest number. 08:00
    // plus 600 seconds gives the 08:10 in the message.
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

namespace pilot {
namespace {

// A name as long as a folder takes: the copy keeps the start of it, cut
// between characters, and is found again at the next open.
TEST(RecoveryCopy, ALongNameIsShortenedRatherThanTheEditsLost) {
    // The single "a" put before these two-byte characters makes the 255-byte limit fall inside
    // one. With .save, 250 bytes are left, but "a" and 249 more would split a character, so 248
    // are kept. With .save.1, 247 shrink to 246 in the same way.
    std::string accented;
    for (int i = 0; i < 125; ++i) accented += "\xc3\xa9";  // 250 bytes, 125 characters
    // The first name has 251 bytes, and .save would make 256, one over the limit, so the T goes.
    // The longer .save.1 leaves 248 bytes: the 247 letters and the dot, hence the two dots in a
    // row.
    const struct {
        std::string name, first, second;
    } cases[] = {
        {std::string(247, 'a') + ".PLT", std::string(247, 'a') + ".PL.save",
         std::string(247, 'a') + "..save.1"},
        {"a" + accented + ".PL", "a" + accented.substr(0, 248) + ".save",
         "a" + accented.substr(0, 246) + ".save.1"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string pilot = dir / c.name;
        writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x55));
        setModified(pilot, 1'800'000'000);
        // With no fallback folder, a name too long for the file system would mean no copy at all,
        // so shortening is the only way to pass.
        const RecoveryOutcome first = KeepRecoveryCopy(pilot, 0600, MakeSamplePilot(), {});
        ASSERT_TRUE(first.kept) << first.reason;
        EXPECT_EQ(first.path, dir / c.first);
        const RecoveryOutcome second = KeepRecoveryCopy(pilot, 0600, MakeSamplePilot(), {});
        ASSERT_TRUE(second.kept) << second.reason;
        EXPECT_EQ(second.path, dir / c.second);
        EXPECT_EQ(readBytes(second.path), BytesOf(MakeSamplePilot()));
        // Fresh copies carry the clock's time, which may be before the pilot's fixed one, so both
        // are set to later times.
        setModified(first.path, 1'800'000'100);
        setModified(second.path, 1'800'000'200);
        // The two copies are cut at different lengths, and the lookup has to recognise both as
        // belonging to the full name.
        const auto found = NewerRecoveryCopy(pilot);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, second.path);
    }
}

// exFAT, some network and FUSE file systems: no rename that refuses to
// replace, no hard links. The copy is then made under its own name with an
// exclusive create, so it still never replaces a file.
class NoLinksNoExclusiveRename : public platform::FileSystem {
  public:
    // EINVAL is what Linux gives when the file system does not know the no-replace flag, unlike
    // the ENOSYS of a missing call. Both must lead on to the next way.
    int renameNoReplace(const std::string&, const std::string&) const override {
        errno = EINVAL;
        return -1;
    }
    int link(const std::string&, const std::string&) const override {
        errno = EPERM;
        return -1;
    }
};

TEST(RecoveryCopy, WithoutLinksTheCopyIsCreatedExclusivelyUnderItsName) {
    ScratchDir dir;
    const std::string pilot = dir / "ROOKIE.PLT";
    writeBytes(pilot, std::vector<std::uint8_t>(kPilotRecordSize, 0x66));
    writeBytes(pilot + ".save", {'o', 'l', 'd'});
    NoLinksNoExclusiveRename fs;
#ifndef _WIN32
    // With the mask at zero the mode check sees exactly the bits that were asked for. The mask
    // belongs to the whole process, so it is put back before any assertion can leave the test.
    const mode_t mask = ::umask(0);
#endif
    const RecoveryOutcome out = KeepRecoveryCopy(pilot, 0640, MakeSamplePilot(), {}, fs);
#ifndef _WIN32
    ::umask(mask);
#endif
    ASSERT_TRUE(out.kept) << out.reason;
    EXPECT_EQ(out.path, pilot + ".save.1");
    EXPECT_EQ(readBytes(out.path), BytesOf(MakeSamplePilot()));
    EXPECT_EQ(readBytes(pilot + ".save"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(out.path.c_str(), &st), 0);
    // The wider mask also shows that no set-id or sticky bit crept in.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"ROOKIE.PLT", "ROOKIE.PLT.save", "ROOKIE.PLT.save.1"}));
}

}  // namespace
}  // namespace pilot
