// What only POSIX hosts have for the file services: permission bits and
// the umask, owners and groups, set-id bits, symbolic and hard links, FIFOs
// and devices, other users.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/host_files.h"
#include "support/posix_files.h"
#include "support/temp_folder.h"

namespace {

using platform::FileSystem;
using test_support::patternBytes;
using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

class PosixHostFiles : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::string at(const std::string& name) const { return dir / name; }
};

TEST_F(PosixHostFiles, ResolvesNamesIgnoringCaseExactMatchFirst) {
    std::filesystem::create_directory(at("Pilots"));
    writeBytes(at("Pilots/Rookie.PLT"), {1});
    writeBytes(at("a.plt"), {1});
    writeBytes(at("A.PLT"), {2});
    const struct {
        std::string typed, expected;
    } cases[] = {
        {"Pilots/Rookie.PLT", "Pilots/Rookie.PLT"},
        {"pilots/ROOKIE.plt", "Pilots/Rookie.PLT"},
        {"PILOTS/new.plt", "Pilots/new.plt"},  // directory found, file yet to be made
        {"nowhere/Rookie.PLT", "nowhere/Rookie.PLT"},
        {"a.plt", "a.plt"},
        {"A.PLT", "A.PLT"},
        {"a.PLT", "A.PLT"},  // two candidates: the first in byte order
        {"pilots/", "Pilots/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::resolveCaseInsensitive(at(c.typed)), at(c.expected)) << c.typed;
    }
}

TEST_F(PosixHostFiles, SizeOfReadOnlyFileIsRefusedWithItsReason) {
    writeBytes(at("ro"), {1, 2, 3});
    ::chmod(at("ro").c_str(), 0444);
    const auto reason = test_support::runUnprivileged([&] {
        auto r = platform::fileSizeForUpdate(at("ro"));
        auto readOnly = platform::fileSizeForReading(at("ro"));
        return std::to_string(r.status.error) + ":" + r.status.reason + "|" +
               std::to_string(readOnly.status.error) + ":" + std::to_string(readOnly.size);
    });
    if (!reason) GTEST_SKIP() << "cannot drop root privileges to test permission bits";
    EXPECT_EQ(*reason, std::to_string(EACCES) + ":Permission denied|0:3");
}

TEST_F(PosixHostFiles, AtomicWriteReplacesContentKeepsModeAndLeavesNoTemp) {
    writeBytes(at("p.plt"), patternBytes(1706, 1));
    ::chmod(at("p.plt").c_str(), 0640);
    const auto fresh = patternBytes(1706, 2);
    ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), fresh).ok());
    EXPECT_EQ(readBytes(at("p.plt")), fresh);
    struct stat st;
    ASSERT_EQ(::stat(at("p.plt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.plt"});
}

// The permission bits of each file while bytes are written into it.
class ModeWhileWriting : public FileSystem {
  public:
    ssize_t write(int fd, const void* buf, std::size_t n) const override {
        struct stat st;
        if (::fstat(fd, &st) == 0) modes.push_back(st.st_mode & 07777);
        return FileSystem::write(fd, buf, n);
    }
    mutable std::vector<mode_t> modes;
};

// The new bytes are the owner's alone while they are written, whatever the
// old mode lets others do, and get that mode only once they are complete.
TEST_F(PosixHostFiles, AtomicWriteShowsNoOneTheBytesBeforeTheyAreComplete) {
    for (const mode_t old : std::initializer_list<mode_t>{0600, 0640, 0644, 0666}) {
        SCOPED_TRACE(testing::Message() << std::oct << old);
        writeBytes(at("p.plt"), patternBytes(1706, 1));
        ::chmod(at("p.plt").c_str(), old);
        const mode_t mask = ::umask(0);
        ModeWhileWriting fs;
        const bool saved = platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 2), fs).ok();
        ::umask(mask);
        ASSERT_TRUE(saved);
        ASSERT_FALSE(fs.modes.empty());
        for (mode_t m : fs.modes) EXPECT_EQ(m & 077, 0u) << std::oct << m;
        struct stat now;
        ASSERT_EQ(::stat(at("p.plt").c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, old);
    }
}

// The old file's set-group-id and sticky bits stay, as its permission bits
// do. The set-id bits name the owner and group whose rights a program runs
// with: they stay only where the new file has the old one's owner and group.
class NoOwnerKept : public FileSystem {
  public:
    int fchown(int, uid_t, gid_t) const override {
        errno = EPERM;
        return -1;
    }
};

TEST_F(PosixHostFiles, AtomicWriteKeepsTheSpecialBitsOnlyWithTheirOwner) {
    for (const mode_t old : std::initializer_list<mode_t>{02660, 01644, 03640, 04755, 06750}) {
        SCOPED_TRACE(testing::Message() << std::oct << old);
        writeBytes(at("p.plt"), patternBytes(1706, 1));
        ASSERT_EQ(::chmod(at("p.plt").c_str(), old), 0);
        ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 2)).ok());
        struct stat now;
        ASSERT_EQ(::stat(at("p.plt").c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, old) << std::oct << now.st_mode;
    }
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    // Where a rename would give the file to the saver, it is written in place
    // instead (its bytes safe beside it first): owner, group and bits stay,
    // as the kernel leaves them after a write.
    for (const mode_t old : std::initializer_list<mode_t>{06755, 02640, 01644, 07777}) {
        SCOPED_TRACE(testing::Message() << std::oct << old);
        writeBytes(at("p.plt"), patternBytes(1706, 1));
        ASSERT_EQ(::chown(at("p.plt").c_str(), 4321, 8765), 0);
        ASSERT_EQ(::chmod(at("p.plt").c_str(), old), 0);
        struct stat was;
        ASSERT_EQ(::stat(at("p.plt").c_str(), &was), 0);
        ASSERT_TRUE(
            platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 2), NoOwnerKept()).ok());
        struct stat now;
        ASSERT_EQ(::stat(at("p.plt").c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino) << "written in place";
        EXPECT_EQ(now.st_uid, 4321u) << "still the owner's file";
        EXPECT_EQ(now.st_gid, 8765u);
        EXPECT_EQ(now.st_mode & 0777, old & 0777) << std::oct << now.st_mode;
        EXPECT_EQ(readBytes(at("p.plt")), patternBytes(1706, 2));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.plt"});
    }
}

// A new file gets the mode it is given, whatever the umask, without its
// set-id bits, and no one else may read its bytes before it has that mode.
TEST_F(PosixHostFiles, NewFileTakesTheGivenModeAndHidesItsBytesUntilThen) {
    const struct {
        mode_t given, expected;
    } cases[] = {{0600, 0600}, {0644, 0644}, {0400, 0400}, {06755, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.given);
        ModeWhileWriting fs;
        const mode_t mask = ::umask(0);
        const auto st = platform::writeNewFile(at("new.save"), patternBytes(1706, 5), c.given, fs);
        ::umask(mask);
        ASSERT_TRUE(st.ok()) << st.reason;
        ASSERT_FALSE(fs.modes.empty());
        for (mode_t m : fs.modes) EXPECT_EQ(m & 077, 0u) << std::oct << m;
        struct stat now;
        ASSERT_EQ(::stat(at("new.save").c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, c.expected) << std::oct << now.st_mode;
        EXPECT_EQ(readBytes(at("new.save")), patternBytes(1706, 5));
        std::filesystem::remove(at("new.save"));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{});
    }
}

TEST_F(PosixHostFiles, AtomicWriteCreatesANewFileWithTheUmaskMode) {
    const mode_t mask = ::umask(022);
    const auto data = patternBytes(10, 4);
    ASSERT_TRUE(platform::writeFileAtomic(at("new.plt"), data).ok());
    ::umask(mask);
    EXPECT_EQ(readBytes(at("new.plt")), data);
    struct stat st;
    ASSERT_EQ(::stat(at("new.plt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"new.plt"});
}

TEST_F(PosixHostFiles, AtomicWriteThroughSymlinkReplacesTheTargetAndKeepsTheLink) {
    std::filesystem::create_directory(at("real"));
    writeBytes(at("real/p.plt"), patternBytes(1706, 1));
    ::chmod(at("real/p.plt").c_str(), 0604);
    std::filesystem::create_symlink("real/p.plt", at("link.plt"));
    std::filesystem::create_symlink("link.plt", at("link2.plt"));  // a chain of two
    const auto fresh = patternBytes(1706, 9);
    ASSERT_TRUE(platform::writeFileAtomic(at("link2.plt"), fresh).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(at("link.plt")));
    EXPECT_TRUE(std::filesystem::is_symlink(at("link2.plt")));
    EXPECT_EQ(readBytes(at("real/p.plt")), fresh);
    struct stat st;
    ASSERT_EQ(::stat(at("real/p.plt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(dir.entries("real"), std::vector<std::string>{"p.plt"});
}

// The devices and pipes are the test's own: a slip in the refusal renames a
// file over one of them, never over a device of the machine.
TEST_F(PosixHostFiles, AtomicWriteRefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(at("fifo.plt").c_str(), 0644), 0);
    std::filesystem::create_symlink("fifo.plt", at("link.plt"));
    std::vector<std::string> names{"fifo.plt", "link.plt"};
    // Only root may make a device; a null device of our own where it may.
    if (::mknod(at("null.plt").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.emplace_back("null.plt");
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto st = platform::writeFileAtomic(at(name), patternBytes(1706, 1));
        EXPECT_EQ(st.error, EINVAL);
        EXPECT_EQ(st.reason, "it is not a regular file");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(at("link.plt")));
    EXPECT_TRUE(std::filesystem::is_fifo(at("fifo.plt")));
    EXPECT_EQ(dir.entries(), names);
}

// The calls to fchown are seen, and only setting the group is allowed, as
// for a user who belongs to the old file's group but does not own it.
class GroupOnly : public FileSystem {
  public:
    int fchown(int, uid_t owner, gid_t group) const override {
        calls.emplace_back(owner, group);
        errno = EPERM;
        return owner == static_cast<uid_t>(-1) ? 0 : -1;
    }
    mutable std::vector<std::pair<uid_t, gid_t>> calls;
};

TEST_F(PosixHostFiles, AtomicWriteKeepsOwnerAndGroupWhereItMay) {
    writeBytes(at("p.plt"), patternBytes(1706, 1));
    struct stat old;
    ASSERT_EQ(::stat(at("p.plt").c_str(), &old), 0);
    GroupOnly fs;
    ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 2), fs).ok());
    const std::vector<std::pair<uid_t, gid_t>> tried{{old.st_uid, old.st_gid},
                                                     {static_cast<uid_t>(-1), old.st_gid}};
    EXPECT_EQ(fs.calls, tried);
    EXPECT_EQ(readBytes(at("p.plt")), patternBytes(1706, 2));

    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    ASSERT_EQ(::chown(at("p.plt").c_str(), 4321, 8765), 0);
    ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 3)).ok());
    struct stat now;
    ASSERT_EQ(::stat(at("p.plt").c_str(), &now), 0);
    EXPECT_EQ(now.st_uid, 4321u);
    EXPECT_EQ(now.st_gid, 8765u);
}

TEST_F(PosixHostFiles, AtomicWriteKeepsAFileWithHardLinksOneFile) {
    writeBytes(at("p.plt"), patternBytes(1706, 1));
    ASSERT_EQ(::link(at("p.plt").c_str(), at("backup.plt").c_str()), 0);
    const auto fresh = patternBytes(1000, 2);  // shorter: the old tail goes
    ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), fresh).ok());
    EXPECT_EQ(readBytes(at("p.plt")), fresh);
    EXPECT_EQ(readBytes(at("backup.plt")), fresh);
    struct stat st;
    ASSERT_EQ(::stat(at("p.plt").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"backup.plt", "p.plt"}));
}

// The first opens of one file for writing in place fail half way through
// their writes, as on a failing disk; other files are written normally.
class FailingInPlace : public FileSystem {
  public:
    FailingInPlace(std::string path, int failingOpens)
        : path_(std::move(path)), left_(failingOpens) {}
    int open(const std::string& path, int flags, mode_t mode) const override {
        const int fd = FileSystem::open(path, flags, mode);
        if (path == path_ && (flags & O_WRONLY) && left_ > 0) {
            --left_;
            failing_ = fd;
        }
        return fd;
    }
    ssize_t write(int fd, const void* buf, std::size_t n) const override {
        if (fd != failing_) return FileSystem::write(fd, buf, n);
        if (n > 1) return FileSystem::write(fd, buf, n / 2);
        errno = EIO;
        return -1;
    }
    int close(int fd) const override {
        if (fd == failing_) failing_ = -1;
        return FileSystem::close(fd);
    }

  private:
    std::string path_;
    mutable int left_;
    mutable int failing_ = -1;
};

TEST_F(PosixHostFiles, AtomicWriteIntoHardLinkedFileThatFailsLosesNeitherVersion) {
    const auto old = patternBytes(1706, 1);
    const auto fresh = patternBytes(1706, 2);
    for (const int failingOpens : {1, 2}) {
        SCOPED_TRACE(failingOpens);
        writeBytes(at("p.plt"), old);
        ASSERT_EQ(::link(at("p.plt").c_str(), at("q.plt").c_str()), 0);
        const auto st = platform::writeFileAtomic(at("p.plt"), fresh,
                                                  FailingInPlace(at("p.plt"), failingOpens));
        EXPECT_EQ(st.error, EIO);
        if (failingOpens == 1) {
            // The old bytes went back, into both names.
            EXPECT_EQ(st.reason, "Input/output error");
            EXPECT_EQ(readBytes(at("q.plt")), old);
            EXPECT_EQ(dir.entries(), (std::vector<std::string>{"p.plt", "q.plt"}));
        } else {
            // Not even that: the file is damaged, and says so; both versions
            // are kept beside it, under the names given.
            EXPECT_EQ(st.reason,
                      "Input/output error; p.plt is damaged: its new content is in p.plt.new, "
                      "its old content in p.plt.old");
            EXPECT_EQ(readBytes(at("p.plt.new")), fresh);
            EXPECT_EQ(readBytes(at("p.plt.old")), old);
            EXPECT_EQ(dir.entries(),
                      (std::vector<std::string>{"p.plt", "p.plt.new", "p.plt.old", "q.plt"}));
            std::filesystem::remove(at("p.plt.new"));
            std::filesystem::remove(at("p.plt.old"));
        }
        std::filesystem::remove(at("p.plt"));
        std::filesystem::remove(at("q.plt"));
    }
}

}  // namespace

namespace {

// A link planted in a shared folder (sticky, writable by everyone, as /tmp)
// is followed only when its owner is the folder's or the saver: the kernel's
// rule, which links followed by the program itself would pass by.
TEST_F(PosixHostFiles, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another owner";
    ASSERT_EQ(::mkdir(at("shared").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(at("shared").c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(at("private").c_str(), 0700), 0);
    const struct {
        uid_t linkOwner;
        bool followed;
    } cases[] = {{65534, false}, {::geteuid(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkOwner);
        ASSERT_EQ(::symlink("../private/p.plt", at("shared/p.plt").c_str()), 0);
        ASSERT_EQ(::lchown(at("shared/p.plt").c_str(), c.linkOwner, c.linkOwner), 0);
        const auto st = platform::writeFileAtomic(at("shared/p.plt"), patternBytes(1706, 1));
        EXPECT_EQ(st.ok(), c.followed) << st.reason;
        EXPECT_EQ(std::filesystem::exists(at("private/p.plt")), c.followed);
        if (!c.followed) {
            EXPECT_EQ(st.error, EACCES);
            EXPECT_EQ(st.reason,
                      "it is a link that another user made in a shared folder; it is not followed");
        }
        EXPECT_EQ(dir.entries("shared"), std::vector<std::string>{"p.plt"});
        std::filesystem::remove(at("shared/p.plt"));
        std::filesystem::remove(at("private/p.plt"));
    }
}

// Another user saves a file they may write in a folder they share: a rename
// would make the file theirs (an open folder) or is not permitted at all (a
// sticky one), so it is written in place, safely copied first.
TEST_F(PosixHostFiles, ASaveByAnotherUserKeepsTheOwnerAndWorksInAStickyFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to save as another user";
    for (const mode_t folder : std::initializer_list<mode_t>{0777, 01777}) {
        SCOPED_TRACE(testing::Message() << std::oct << folder);
        const std::string shared = at(folder == 0777 ? "open" : "sticky");
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(shared.c_str(), folder), 0);
        const std::string file = shared + "/p.plt";
        writeBytes(file, patternBytes(1706, 1));
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        const auto reason = test_support::runUnprivileged(
            [&] { return platform::writeFileAtomic(file, patternBytes(1706, 2)).reason + "."; });
        ASSERT_TRUE(reason);
        EXPECT_EQ(*reason, ".");
        struct stat now;
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_uid, 0u) << "still the owner's file";
        EXPECT_EQ(now.st_mode & 0777, 0666u);
        EXPECT_EQ(readBytes(file), patternBytes(1706, 2));
        EXPECT_EQ(dir.entries(folder == 0777 ? "open" : "sticky"),
                  std::vector<std::string>{"p.plt"});
    }
}

}  // namespace

namespace {

// The temporary files of a save cut off without a word (SIGKILL) go with
// the next save of that file: only this user's, only of this file's name
// and pattern, and only those no save has touched for a minute.
TEST_F(PosixHostFiles, ASaveRemovesItsOwnStaleTemporaries) {
    const std::time_t now = std::time(nullptr);
    const struct {
        const char* name;
        std::time_t age;
        bool theirs;  // another user's
        bool removed;
    } cases[] = {
        {".p.plt.123456.tmp", 120, false, true}, {".p.plt.7.tmp", 3600, false, true},
        {".p.plt.654321.tmp", 0, false, false},  {".p.plt.12ab.tmp", 120, false, false},
        {".p.plt.tmp", 120, false, false},       {".q.plt.1.tmp", 120, false, false},
        {".p.plt.555.tmp", 120, true, false},
    };
    const bool root = ::geteuid() == 0;
    std::vector<std::string> left = {"p.plt"};
    for (const auto& c : cases) {
        if (c.theirs && !root) continue;
        writeBytes(at(c.name), {1});
        ASSERT_TRUE(test_support::setFileTime(at(c.name), now - c.age));
        if (c.theirs) {
            ASSERT_EQ(::chown(at(c.name).c_str(), 65534, 65534), 0);
        }
        if (!c.removed) left.emplace_back(c.name);
    }
    writeBytes(at("p.plt"), patternBytes(1706, 1));
    ASSERT_TRUE(platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 2)).ok());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.entries(), left);
}

}  // namespace
