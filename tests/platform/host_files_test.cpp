#include "platform/host_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace {

using platform::FileSystem;
using test_support::patternBytes;
using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

class HostFiles : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::string at(const std::string& name) const { return dir / name; }
};

TEST_F(HostFiles, ResolvesRelativeNames) {
    writeBytes(at("Rookie.PLT"), {1});
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(platform::resolveCaseInsensitive("rookie.plt"), "Rookie.PLT");
    EXPECT_EQ(platform::resolveCaseInsensitive("./ROOKIE.plt"), "./Rookie.PLT");
    EXPECT_TRUE(platform::dosExists("rookie.PLT"));
    EXPECT_TRUE(platform::dosExists("*.plt"));
    std::filesystem::current_path(cwd);
}

TEST_F(HostFiles, ExistsWithDosSemantics) {
    std::filesystem::create_directory(at("Sub"));
    writeBytes(at("Rookie.PLT"), {1});
    writeBytes(at("README"), {1});
    const struct {
        std::string name;
        bool exists;
    } cases[] = {
        {"Rookie.PLT", true}, {"ROOKIE.plt", true}, {"Sub", true},        {"sub", true},
        {"*.plt", true},      {"R*", true},         {"rookie.???", true}, {"*.*", true},
        {"*.sum", false},     {"x*", false},        {"Rookie", false},    {"missing.plt", false},
        {"SUB/*", false},  // an empty directory has no entries to match
    };
    for (const auto& c : cases) EXPECT_EQ(platform::dosExists(at(c.name)), c.exists) << c.name;
    EXPECT_FALSE(platform::dosExists(""));
}

TEST(WildcardMatch, DosPatterns) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.PLT", "rookie.plt", true},
        {"*.PLT", "rookie.plt.bak", false},
        {"*.PLT", ".plt", true},
        {"*.PLT", "PLT", false},
        {"*.PLT", "rookie.plx", false},
        {"?OOKIE.*", "Rookie.plt", true},
        {"ROOKIE.*", "ROOKIE", true},
        {"*.*", "README", true},
        {"*.*", ".hidden", true},
        {"R?", "R", false},
        {"*", "", true},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::wildcardMatch(c.pattern, c.name), c.match)
            << c.pattern << " vs " << c.name;
}

TEST_F(HostFiles, SizeNeedsReadWriteOpen) {
    writeBytes(at("f"), patternBytes(1706, 1));
    std::filesystem::create_directory(at("d"));
    auto ok = platform::fileSizeForUpdate(at("f"));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.size, 1706);
    const struct {
        std::string name;
        int error;
    } refused[] = {{"d", EISDIR},
                   {"missing", ENOENT},
#ifdef _WIN32
                   {"f/x", ENOENT}};  // Windows finds no path through a file
#else
                   {"f/x", ENOTDIR}};
#endif
    for (const auto& c : refused) {
        auto r = platform::fileSizeForUpdate(at(c.name));
        EXPECT_EQ(r.status.error, c.error) << c.name;
        EXPECT_EQ(r.size, -1) << c.name;
        EXPECT_FALSE(r.status.reason.empty());
    }
}

TEST_F(HostFiles, ReadExact) {
    const auto data = patternBytes(1706, 7);
    writeBytes(at("f"), data);
    std::filesystem::create_directory(at("d"));

    auto whole = platform::readExact(at("f"), 1706);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.bytes, data);

    auto shorter = platform::readExact(at("f"), 1707);
    EXPECT_EQ(shorter.status.reason, "Unexpected end of file");
    EXPECT_TRUE(shorter.bytes.empty());

    EXPECT_EQ(platform::readExact(at("d"), 1706).status.error, EISDIR);
    EXPECT_EQ(platform::readExact(at("missing"), 1706).status.error, ENOENT);
}

// Reads come in pieces of at most 100 bytes, the third read fails.
class ChoppyReads : public FileSystem {
  public:
    platform::ByteCount read(int fd, void* buf, std::size_t n) const override {
        if (++reads_ == 3) {
            errno = EIO;
            return -1;
        }
        return FileSystem::read(fd, buf, std::min<std::size_t>(n, 100));
    }
    mutable int reads_ = 0;
};

TEST_F(HostFiles, ReadExactCollectsPiecesAndReportsAFailedRead) {
    writeBytes(at("f"), patternBytes(1706, 3));
    ChoppyReads fs;
    auto r = platform::readExact(at("f"), 200, fs);  // two reads of 100
    ASSERT_TRUE(r.ok()) << r.status.reason;
    const auto data = patternBytes(1706, 3);
    EXPECT_EQ(r.bytes, std::vector<std::uint8_t>(data.begin(), data.begin() + 200));
    fs.reads_ = 0;
    auto failed = platform::readExact(at("f"), 1706, fs);
    EXPECT_EQ(failed.status.error, EIO);
    EXPECT_EQ(failed.status.reason, "Input/output error");
    EXPECT_TRUE(failed.bytes.empty());
}

// Counts the syncs of files and of folders (a folder is opened read-only
// without O_CREAT), and notes whether a folder was synced before a rename.
class CountingSyncs : public FileSystem {
  public:
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        const int fd = FileSystem::open(path, flags, mode);
        if (fd >= 0 && std::filesystem::is_directory(path)) folders_.push_back(fd);
        return fd;
    }
    int fsync(int fd) const override {
        const bool folder = std::find(folders_.begin(), folders_.end(), fd) != folders_.end();
        ++(folder ? folderSyncs : fileSyncs);
        return FileSystem::fsync(fd);
    }
    int close(int fd) const override {
        folders_.erase(std::remove(folders_.begin(), folders_.end(), fd), folders_.end());
        return FileSystem::close(fd);
    }
    mutable int fileSyncs = 0, folderSyncs = 0;

  private:
    mutable std::vector<int> folders_;
};

// Saves of a batch sync each of their files once and leave the folders to
// the batch, which syncs each folder once; a save on its own syncs its folder.
// Windows opens no folder as a file to flush: each move is written through.
#ifdef _WIN32
constexpr int kFolderSync = 0;
#else
constexpr int kFolderSync = 1;
#endif

TEST_F(HostFiles, ABatchOfSavesSyncsEachFolderOnce) {
    std::filesystem::create_directory(at("other"));
    const std::vector<std::string> names = {"a.plt", "b.plt", "c.plt", "other/d.plt"};
    for (const std::string& name : names) writeBytes(at(name), patternBytes(40, 1));
    const CountingSyncs fs;
    {
        platform::FolderSyncs batch(fs);
        for (const std::string& name : names)
            ASSERT_TRUE(platform::writeFileAtomic(at(name), patternBytes(40, 2), fs, &batch).ok());
        EXPECT_EQ(fs.fileSyncs, 4);
        EXPECT_EQ(fs.folderSyncs, 0) << "left to the batch";
        batch.sync();
        EXPECT_EQ(fs.folderSyncs, 2 * kFolderSync);
        batch.sync();
        EXPECT_EQ(fs.folderSyncs, 2 * kFolderSync) << "each folder once";
        ASSERT_TRUE(platform::writeFileAtomic(at("a.plt"), patternBytes(40, 3), fs, &batch).ok());
    }
    EXPECT_EQ(fs.folderSyncs, 3 * kFolderSync) << "synced at the latest when the batch goes";
    for (const std::string& name : names)
        EXPECT_EQ(readBytes(at(name)), patternBytes(40, name == "a.plt" ? 3 : 2)) << name;
    ASSERT_TRUE(platform::writeFileAtomic(at("b.plt"), patternBytes(40, 4), fs).ok());
    EXPECT_EQ(fs.fileSyncs, 6);
    EXPECT_EQ(fs.folderSyncs, 4 * kFolderSync) << "a save alone syncs its folder";
}

// Notes the order of the writes, writebacks started, flushes and renames
// of files.
class NotingOrder : public FileSystem {
  public:
    platform::ByteCount write(int fd, const void* buf, std::size_t n) const override {
        steps += 'w';
        return FileSystem::write(fd, buf, n);
    }
    int startWriteback(int fd) const override {
        steps += 's';
        return FileSystem::startWriteback(fd);
    }
    int fsync(int fd) const override {
        steps += 'f';
        return FileSystem::fsync(fd);
    }
    int rename(const std::string& from, const std::string& to) const override {
        steps += 'r';
        return FileSystem::rename(from, to);
    }
    mutable std::string steps;
};

// Saves begun together write all their bytes, each started on its way to
// the disk, before any is flushed, and each is checked against what was read
// only when it is finished; one never finished leaves its file as it was and
// nothing beside it. A batch that flushes all before finishing any renames
// none before the last flush.
TEST_F(HostFiles, ReplacesBegunTogetherAreFlushedAfterAllAreWritten) {
    const auto before = patternBytes(40, 1), after = patternBytes(40, 2);
    const struct {
        bool flushFirst;
        const char* steps;
    } cases[] = {{false,
                  "wswswsws"
                  "fr"
                  "f"
                  "fr"},
                 {true,
                  "wswswsws"
                  "fff"
                  "rr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flushFirst ? "flushed first" : "finished at once");
        for (const char* name : {"a.plt", "b.plt", "c.plt", "d.plt"}) writeBytes(at(name), before);
        const NotingOrder fs;
        std::vector<platform::PendingReplace> begun;
        begun.reserve(3);
        for (const char* name : {"a.plt", "b.plt", "c.plt"})
            begun.push_back(platform::beginReplaceOver(at(name), after, before, fs));
        { auto dropped = platform::beginReplaceOver(at("d.plt"), after, before, fs); }
        writeBytes(at("b.plt"), patternBytes(40, 3));  // another program, meanwhile
        if (c.flushFirst) {
            for (auto& pending : begun) EXPECT_TRUE(platform::flushReplace(pending).ok());
        }
        platform::FolderSyncs folders(fs);
        std::vector<int> errors;
        errors.reserve(begun.size());
        for (auto& pending : begun)
            errors.push_back(platform::finishReplace(pending, &folders).error);
        folders.sync();
        EXPECT_EQ(errors, (std::vector<int>{0, platform::kChangedMeanwhile, 0}));
        EXPECT_EQ(fs.steps, std::string(c.steps) + (kFolderSync ? "f" : ""))
            << "the folder's flush last";
        EXPECT_EQ(readBytes(at("a.plt")), after);
        EXPECT_EQ(readBytes(at("b.plt")), patternBytes(40, 3));
        EXPECT_EQ(readBytes(at("c.plt")), after);
        EXPECT_EQ(readBytes(at("d.plt")), before);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.plt", "b.plt", "c.plt", "d.plt"}));
    }
}

// Notes which descriptors a file was opened as and which of them are closed.
class NotingCloses : public FileSystem {
  public:
    explicit NotingCloses(std::string watched) : watched_(std::move(watched)) {}
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        const int fd = FileSystem::open(path, flags, mode);
        if (fd >= 0 && path == watched_) opened.push_back(fd);
        return fd;
    }
    int close(int fd) const override {
        if (std::find(opened.begin(), opened.end(), fd) != opened.end()) closed.push_back(fd);
        return FileSystem::close(fd);
    }
    bool allClosed() const { return closed.size() == opened.size(); }
    mutable std::vector<int> opened, closed;

  private:
    std::string watched_;
};

// The old file, read again for the check, stays open until the pending
// replace goes, after its replacement took its name; one that was changed
// meanwhile is closed at once, as it is not replaced.
TEST_F(HostFiles, APendingReplaceHoldsTheOldFileUntilItGoes) {
    const auto before = patternBytes(40, 1), after = patternBytes(40, 2);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed meanwhile" : "as read");
        writeBytes(at("p.plt"), before);
        const NotingCloses fs(at("p.plt"));
        {
            auto pending = platform::beginReplaceOver(at("p.plt"), after, before, fs);
            if (changed) writeBytes(at("p.plt"), patternBytes(40, 3));
            EXPECT_EQ(platform::finishReplace(pending).ok(), !changed);
            EXPECT_EQ(readBytes(at("p.plt")), changed ? patternBytes(40, 3) : after);
            EXPECT_EQ(fs.opened.size(), 1u) << "opened for the check";
#ifdef _WIN32
            // Windows replaces no file held open: the old one is let go at once.
            EXPECT_TRUE(fs.allClosed());
#else
            EXPECT_EQ(fs.allClosed(), changed);
#endif
        }
        EXPECT_TRUE(fs.allClosed());
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.plt"});
    }
}

// One step of the save fails with the given errno.
enum class Step { Write, Fsync, Fchmod, Close, Rename };

class FailingStep : public FileSystem {
  public:
    FailingStep(Step step, int err) : step_(step), err_(err) {}
    platform::ByteCount write(int fd, const void* buf, std::size_t n) const override {
        if (step_ != Step::Write) return FileSystem::write(fd, buf, n);
        if (!wroteOnce_) {  // a full disk: part of the data went out first
            wroteOnce_ = true;
            return FileSystem::write(fd, buf, n / 2);
        }
        return fail();
    }
    int fsync(int fd) const override {
        return step_ == Step::Fsync ? fail() : FileSystem::fsync(fd);
    }
    int fchmod(int fd, platform::FileMode m) const override {
        return step_ == Step::Fchmod ? fail() : FileSystem::fchmod(fd, m);
    }
    int close(int fd) const override {
        const int r = FileSystem::close(fd);
        return step_ == Step::Close ? fail() : r;
    }
    int rename(const std::string& a, const std::string& b) const override {
        return step_ == Step::Rename ? fail() : FileSystem::rename(a, b);
    }

  private:
    int fail() const {
        errno = err_;
        return -1;
    }
    Step step_;
    int err_;
    mutable bool wroteOnce_ = false;
};

TEST_F(HostFiles, AtomicWriteFailureLeavesOldFileAndNoTemp) {
    const auto old = patternBytes(1706, 5);
    const struct {
        Step step;
        int error;
        const char* reason;
    } cases[] = {
        {Step::Write, ENOSPC, "No space left on device"},
        {Step::Fsync, EIO, "Input/output error"},
        {Step::Fchmod, EPERM, "Operation not permitted"},
#ifdef _WIN32
        {Step::Close, ENOSPC, "No space left on device"},  // no quota of its own here
#else
        {Step::Close, EDQUOT, "Disk quota exceeded"},
#endif
        {Step::Rename, EXDEV, "Invalid cross-device link"},
    };
    // At once, and in a batch's steps (the flush of each before any finish).
    for (const bool inSteps : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.reason << (inSteps ? ", in steps" : ""));
            writeBytes(at("p.plt"), old);
            FailingStep fs(c.step, c.error);
            platform::IoStatus st;
            if (inSteps) {
                auto pending =
                    platform::beginReplaceOver(at("p.plt"), patternBytes(1706, 6), old, fs);
                const platform::IoStatus flushed = platform::flushReplace(pending);
                st = platform::finishReplace(pending);
                if (c.step != Step::Rename) {
                    EXPECT_EQ(flushed.error, c.error);
                }
            } else {
                st = platform::writeFileAtomic(at("p.plt"), patternBytes(1706, 6), fs);
            }
            EXPECT_EQ(st.error, c.error);
            EXPECT_EQ(st.reason, c.reason);
            EXPECT_EQ(readBytes(at("p.plt")), old);
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.plt"});
        }
}

// A rename over the file that moves the old one aside and then fails, as
// Windows' can midway, leaving its name free.
class FailingAfterAside : public FileSystem {
  public:
    explicit FailingAfterAside(int err) : err_(err) {}
    int rename(const std::string& from, const std::string& to) const override {
        if (FileSystem::rename(to, platform::asideName(from)) != 0) return -1;
        errno = err_;
        return -1;
    }

  private:
    int err_;
};

TEST_F(HostFiles, AnOldFileLeftAsideIsKeptAndNamedWithTheNewOne) {
    const auto old = patternBytes(1706, 5), fresh = patternBytes(1706, 6);
    // EACCES would otherwise have the save write the file in place.
    for (int err : {EIO, EACCES}) {
        SCOPED_TRACE(err);
        writeBytes(at("p.plt"), old);
        FailingAfterAside fs(err);
        const auto st = platform::writeFileAtomic(at("p.plt"), fresh, fs);
        const auto names = dir.entries();
        ASSERT_EQ(names.size(), 2u);
        const std::string& aside = names[0];
        const std::string& temp = names[1];
        ASSERT_TRUE(temp.ends_with(".tmp")) << temp;
        EXPECT_EQ(aside, temp.substr(0, temp.size() - 4) + ".old");
        EXPECT_EQ(st.error, err);
        std::string reason = platform::IoStatus::fromErrno(err).reason;
        reason += "; p.plt could not be put back: its old content is in " + aside;
        reason += ", its new content in " + temp;
        EXPECT_EQ(st.reason, reason);
        EXPECT_EQ(readBytes(at(aside)), old);
        EXPECT_EQ(readBytes(at(temp)), fresh);
        std::filesystem::remove(at(aside));
        std::filesystem::remove(at(temp));
    }
}

// The last step of a write of a new file: the rename that refuses to
// replace, or a hard link where the system has none, and an entry that
// another program makes at the name just before it.
enum class Publish { Rename, Link, NoHardLinks };
enum class Appears { Nothing, File, DanglingLink };
const std::vector<std::uint8_t> kTheirs = {7, 7, 7};

class RacingPublish : public FileSystem {
  public:
    RacingPublish(Publish publish, Appears appears) : publish_(publish), appears_(appears) {}
    int renameNoReplace(const std::string& from, const std::string& to) const override {
        appear(to);
        if (publish_ == Publish::Rename) return FileSystem::renameNoReplace(from, to);
        errno = publish_ == Publish::Link ? EINVAL : ENOSYS;
        return -1;
    }
    int link(const std::string& from, const std::string& to) const override {
        ++links;
        appear(to);
        if (publish_ != Publish::NoHardLinks) return FileSystem::link(from, to);
        errno = EPERM;
        return -1;
    }
    mutable int links = 0;

  private:
    void appear(const std::string& path) const {
        if (std::exchange(appeared_, true)) return;
        if (appears_ == Appears::File) writeBytes(path, kTheirs);
        std::error_code ec;
        if (appears_ == Appears::DanglingLink) std::filesystem::create_symlink("nowhere", path, ec);
    }
    Publish publish_;
    Appears appears_;
    mutable bool appeared_ = false;
};

// What the name holds afterwards, in words.
std::string heldAt(const std::string& path, const std::vector<std::uint8_t>& fresh) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec))
        return "a link to " + std::filesystem::read_symlink(path, ec).string();
    if (!std::filesystem::exists(path, ec)) return "nothing";
    const auto bytes = readBytes(path);
    return bytes == fresh ? "the new bytes" : bytes == kTheirs ? "their bytes" : "other bytes";
}

TEST_F(HostFiles, NewFileNeverReplacesAnEntryThatAppearsBeforeItIsPublished) {
    const auto fresh = patternBytes(1706, 9);
    const struct {
        Publish publish;
        Appears appears;
        int error;
        const char* held;
    } cases[] = {
        {Publish::Rename, Appears::Nothing, 0, "the new bytes"},
        {Publish::Link, Appears::Nothing, 0, "the new bytes"},
        {Publish::Rename, Appears::File, EEXIST, "their bytes"},
        {Publish::Link, Appears::File, EEXIST, "their bytes"},
#ifndef _WIN32  // a link needs a privilege on Windows
        {Publish::Rename, Appears::DanglingLink, EEXIST, "a link to nowhere"},
        {Publish::Link, Appears::DanglingLink, EEXIST, "a link to nowhere"},
#endif
        // Neither: the name is made with an exclusive create, which refuses as well.
        {Publish::NoHardLinks, Appears::Nothing, 0, "the new bytes"},
        {Publish::NoHardLinks, Appears::File, EEXIST, "their bytes"},
#ifndef _WIN32
        {Publish::NoHardLinks, Appears::DanglingLink, EEXIST, "a link to nowhere"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "publish " << int(c.publish) << ", appears " << int(c.appears));
        RacingPublish fs(c.publish, c.appears);
        const auto st = platform::writeNewFile(at("new.save"), fresh, 0644, fs);
        EXPECT_EQ(st.error, c.error) << st.reason;
        EXPECT_EQ(heldAt(at("new.save"), fresh), c.held);
        EXPECT_FALSE(std::filesystem::exists(at("nowhere"))) << "nothing is written through it";
        if (c.publish != Publish::Rename) {
            EXPECT_EQ(fs.links, 1) << "the hard link did it";
        }
        std::filesystem::remove(at("new.save"));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{}) << "no temporary file is left";
    }
}

}  // namespace

namespace {

// Another program writes the file while the new bytes go to disk.
class WrittenMeanwhile : public FileSystem {
  public:
    explicit WrittenMeanwhile(std::string path) : path_(std::move(path)) {}
    int fsync(int fd) const override {
        if (!done_) writeBytes(path_, patternBytes(1706, 9));
        done_ = true;
        return FileSystem::fsync(fd);
    }

  private:
    std::string path_;
    mutable bool done_ = false;
};

// The file is compared with what it was read as after the new bytes are
// complete, just before they take its place: a change even then is kept.
TEST_F(HostFiles, AReplaceOverWhatWasReadLeavesAnotherProgramsBytesAlone) {
    const auto readAs = patternBytes(1706, 1), fresh = patternBytes(1706, 2);
    writeBytes(at("p.plt"), readAs);
    const auto changed =
        platform::writeFileAtomicOver(at("p.plt"), fresh, readAs, WrittenMeanwhile(at("p.plt")));
    EXPECT_EQ(changed.error, platform::kChangedMeanwhile);
    EXPECT_EQ(changed.reason, "it was changed by another program since it was read");
    EXPECT_EQ(readBytes(at("p.plt")), patternBytes(1706, 9));

    const struct {
        std::vector<std::uint8_t> onDisk;  // empty: no file
        bool replaced;
    } cases[] = {
        {readAs, true},
        {patternBytes(1706, 3), false},
        {std::vector<std::uint8_t>(readAs.begin(), readAs.end() - 1), false},
        {{}, true},  // gone: nothing of anyone's to keep
    };
    for (const auto& c : cases) {
        std::filesystem::remove(at("p.plt"));
        if (!c.onDisk.empty()) writeBytes(at("p.plt"), c.onDisk);
        const auto st = platform::writeFileAtomicOver(at("p.plt"), fresh, readAs);
        EXPECT_EQ(st.ok(), c.replaced) << c.onDisk.size();
        EXPECT_EQ(readBytes(at("p.plt")), c.replaced ? fresh : c.onDisk);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.plt"}) << "no temporary left";
    }
    auto longer = readAs;
    longer.push_back(0);
    writeBytes(at("p.plt"), longer);
    EXPECT_EQ(platform::writeFileAtomicOver(at("p.plt"), fresh, readAs).error,
              platform::kChangedMeanwhile);
}

}  // namespace
