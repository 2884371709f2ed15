/*
 * Checks loading, reading and saving of pilot files in a real scratch folder, and the status and
 * message that come out when a step fails. The tests write known byte patterns, run the calls and
 * then compare the record, the file's bytes or the folder's entries, so that a side effect shows
 * as well as a wrong status. Failures come from small classes derived from platform::FileSystem
 * that override one or two calls and hand what they don't refuse to the base class. They are
 * passed as the last argument, so no full disk, read-only mount or special user is needed.
 */
#include "pilot/pilot_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/record_bytes.h"
#include "support/temp_folder.h"

using namespace pilot;

namespace {

using test_support::BytesOf;
using test_support::patternBytes;
using test_support::readBytes;
using test_support::RecordOf;
using test_support::ScratchDir;
using test_support::writeBytes;

class PilotFile : public ::testing::Test {
  protected:
    ScratchDir dir;
    // Seed 99 is used for no file here, so a record that still equals this one after a refused
    // load was not written to, not even in part.
    const TPilotRecord before = RecordOf(patternBytes(kPilotRecordSize, 99));
};

TEST_F(PilotFile, LoadAndSaveRoundTripEveryByte) {
    const auto original = patternBytes(kPilotRecordSize, 1);
    writeBytes(dir / "rookie.plt", original);
    TPilotRecord pilot = before;
    const auto loaded = loadPilotFile(dir / "ROOKIE.PLT", pilot);  // matched ignoring case
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    // The outcome carries the name as the folder holds it, not as it was asked for.
    EXPECT_EQ(loaded.path, dir / "rookie.plt");
    EXPECT_EQ(LoadMessage(loaded), std::nullopt);
    EXPECT_EQ(BytesOf(pilot), original);

    const auto savedElsewhere = savePilotFile(dir / "copy.plt", pilot);
    ASSERT_TRUE(savedElsewhere.saved) << savedElsewhere.reason;
    EXPECT_EQ(readBytes(dir / "copy.plt"), original);

    pilot.rank = 3;
    const auto savedBack = savePilotFile(dir / "Rookie.Plt", pilot);  // the same file again
    ASSERT_TRUE(savedBack.saved);
    EXPECT_EQ(SaveMessage(savedBack), std::nullopt);
    // The rank is the byte at offset 3, so the saved file must differ from the original in that
    // one byte and nowhere else.
    auto expected = original;
    expected[3] = 3;
    EXPECT_EQ(readBytes(dir / "rookie.plt"), expected);
    // Two entries show that saving as Rookie.Plt went to the existing rookie.plt: no second file
    // in another case was made and no temporary file stayed behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"copy.plt", "rookie.plt"}));
}

TEST_F(PilotFile, RefusedFilesLeaveTheRecordAlone) {
    // A record is 1706 bytes, so these are an empty file, a single byte, one byte short, one byte
    // over and exactly two records. The last would pass a check that only asked for a multiple of
    // the size.
    for (std::size_t size : {0u, 1u, 1705u, 1707u, 3412u})
        writeBytes(dir / ("s" + std::to_string(size) + ".plt"), patternBytes(size, 2));
    std::filesystem::create_directory(dir / "folder.plt");
    // A NotFound outcome has no message, while the other refusals have one. The star is not
    // expanded: *.plt fails as a name of its own although several files here would match it. A
    // path that runs through a regular file, s0.plt/x.plt, counts as not found, like a missing
    // name.
    const struct {
        std::string name;
        LoadStatus status;
        std::optional<std::string> message;
    } cases[] = {
        {"s0.plt", LoadStatus::WrongSize, "This file doesn't look like a pilot file."},
        {"s1.plt", LoadStatus::WrongSize, "This file doesn't look like a pilot file."},
        {"s1705.plt", LoadStatus::WrongSize, "This file doesn't look like a pilot file."},
        {"s1707.plt", LoadStatus::WrongSize, "This file doesn't look like a pilot file."},
        {"s3412.plt", LoadStatus::WrongSize, "This file doesn't look like a pilot file."},
        {"folder.plt", LoadStatus::CannotOpen, "Cannot open folder.plt: Is a directory."},
        {"*.plt", LoadStatus::CannotOpen, "Cannot open *.plt: No such file or directory."},
        {"missing.plt", LoadStatus::NotFound, std::nullopt},
        {"s0.plt/x.plt", LoadStatus::NotFound, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The read-only load refuses the same files the same way.
        for (const auto loader : {&loadPilotFile, &readPilotFile}) {
            TPilotRecord pilot = before;
            // The file system is passed explicitly because a call through a function pointer can't
            // use default arguments.
            const auto outcome = loader(dir / c.name, pilot, platform::hostFileSystem());
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(LoadMessage(outcome), c.message);
            EXPECT_TRUE(pilot == before);
        }
    }
}

// Counts the calls a load makes on its files.
class CountingCalls : public platform::FileSystem {
  public:
    // Counts the attempt before handing it on, so an open that fails is counted too.
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        ++opens;
        return FileSystem::open(path, flags, mode);
    }
    int fstat(int fd, struct stat* st) const override {
        ++fstats;
        return FileSystem::fstat(fd, st);
    }
    // Mutable because the overridden calls are const and the loaders are given a const object.
    mutable int opens = 0, fstats = 0;
};

// A name as the folder holds it is opened once and asked its size once; a
// name in another case is still found.
TEST_F(PilotFile, LoadOpensTheFileOnce) {
    const auto bytes = patternBytes(kPilotRecordSize, 6);
    writeBytes(dir / "rookie.plt", bytes);
    for (const auto loader : {&loadPilotFile, &readPilotFile}) {
        TPilotRecord pilot = before;
        const CountingCalls calls;
        const auto outcome = loader(dir / "rookie.plt", pilot, calls);
        EXPECT_EQ(outcome.status, LoadStatus::Loaded);
        EXPECT_EQ(BytesOf(pilot), bytes);
        EXPECT_EQ(calls.opens, 1);
        EXPECT_EQ(calls.fstats, 1);
        // The lookup in another case runs on the plain host file system, so the limit of one open
        // applies only to a name that matches exactly.
        TPilotRecord other = before;
        const auto found = loader(dir / "ROOKIE.PLT", other, platform::hostFileSystem());
        EXPECT_EQ(found.status, LoadStatus::Loaded);
        EXPECT_EQ(found.path, dir / "rookie.plt");
        EXPECT_EQ(BytesOf(other), bytes);
    }
}

// A file system mounted read-only: the file can be read, not written.
class ReadOnlyMount : public platform::FileSystem {
  public:
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        // The access mode has to be masked out and compared, since O_RDONLY is zero on the usual
        // platforms and can't be tested as a bit. O_CREAT is refused with any mode because it may
        // add an entry to the folder.
        if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT)) {
            errno = EROFS;
            return -1;
        }
        return FileSystem::open(path, flags, mode);
    }
};

TEST_F(PilotFile, APilotOnAReadOnlyFileSystemSaysHowToGoOn) {
    writeBytes(dir / "ROOKIE.PLT", patternBytes(kPilotRecordSize, 4));
    TPilotRecord pilot = before;
    // loadPilotFile fails here although the bytes could be read, because it asks for a file that
    // can also be written. readPilotFile below succeeds on the same mount.
    const auto outcome = loadPilotFile(dir / "ROOKIE.PLT", pilot, ReadOnlyMount());
    EXPECT_EQ(outcome.status, LoadStatus::CannotOpen);
#ifdef _WIN32
    // Windows says it of the file: its read-only attribute is what it has.
    EXPECT_EQ(LoadMessage(outcome),
              "Cannot open ROOKIE.PLT for writing (the file is read-only): "
              "copy it to a folder you may write.");
#else
    EXPECT_EQ(LoadMessage(outcome),
              "Cannot open ROOKIE.PLT for writing (Read-only file system): "
              "copy it to a folder you may write.");
#endif
    EXPECT_EQ(pilot, before);
    const auto read = readPilotFile(dir / "ROOKIE.PLT", pilot, ReadOnlyMount());
    EXPECT_EQ(read.status, LoadStatus::Loaded) << "a report only reads it";
}

// The read stops after part of the file, either with an error or at an end
// of file that came early (the file shrank after its size was checked).
class BrokenRead : public platform::FileSystem {
  public:
    // An err of 0 stands for an early end of file. Any other value is the errno that the second
    // read fails with.
    explicit BrokenRead(int err) : err_(err) {}
    platform::ByteCount read(int fd, void* buf, std::size_t n) const override {
        // The first read gives at most 1000 of the 1706 bytes, so the loader already holds part of
        // a record when the next read fails.
        if (reads_++ == 0) return FileSystem::read(fd, buf, std::min<std::size_t>(n, 1000));
        if (err_ == 0) return 0;
        errno = err_;
        return -1;
    }

  private:
    int err_;
    mutable int reads_ = 0;
};

TEST_F(PilotFile, FailedReadIsReportedAndChangesNothing) {
    writeBytes(dir / "rookie.plt", patternBytes(kPilotRecordSize, 4));
    const struct {
        int error;
        const char* message;
    } cases[] = {
        {EIO, "Cannot read rookie.plt: Input/output error."},
        {0, "Cannot read rookie.plt: Unexpected end of file."},
    };
    for (const auto& c : cases) {
        TPilotRecord pilot = before;
        // Each case gets a new BrokenRead, which starts its count of reads at zero again.
        const auto outcome = loadPilotFile(dir / "rookie.plt", pilot, BrokenRead(c.error));
        EXPECT_EQ(outcome.status, LoadStatus::ReadFailed);
        EXPECT_EQ(LoadMessage(outcome), c.message);
        // With 1000 bytes already delivered, this holds only if the partial data never reaches the
        // caller's record.
        EXPECT_TRUE(pilot == before);
    }
}

// The first write takes a third of what it is given and later ones fail with ENOSPC. A whole
// record passed in one call would leave 568 of 1706 bytes written, so the save has to notice the
// short count, go on, and clean up after the error.
class FullDisk : public platform::FileSystem {
  public:
    platform::ByteCount write(int fd, const void* buf, std::size_t n) const override {
        if (wrote_) {
            errno = ENOSPC;
            return -1;
        }
        wrote_ = true;
        return FileSystem::write(fd, buf, n / 3);
    }

  private:
    mutable bool wrote_ = false;
};

TEST_F(PilotFile, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const auto old = patternBytes(kPilotRecordSize, 5);
    writeBytes(dir / "rookie.plt", old);
    const TPilotRecord edited = RecordOf(patternBytes(kPilotRecordSize, 6));

    const auto full = savePilotFile(dir / "ROOKIE.PLT", edited, FullDisk());
    EXPECT_FALSE(full.saved);
    // The message names the file as the folder holds it, though the save was asked for ROOKIE.PLT.
    EXPECT_EQ(SaveMessage(full), "Cannot save rookie.plt: No space left on device.");

    const auto intoFile = savePilotFile(dir / "rookie.plt/new.plt", edited);
#ifdef _WIN32
    // Windows finds no path through a file.
    EXPECT_EQ(SaveMessage(intoFile), "Cannot save new.plt: No such file or directory.");
#else
    EXPECT_EQ(SaveMessage(intoFile), "Cannot save new.plt: Not a directory.");
#endif

    EXPECT_EQ(readBytes(dir / "rookie.plt"), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"rookie.plt"});
}

// A folder that lets no new entry be made, as a read-only one does for
// anyone but root.
class NoNewFiles : public platform::FileSystem {
  public:
    int open(const std::string& path, int flags, platform::FileMode mode) const override {
        // Existing files still open as usual, for writing too, so the refusal can only come from
        // making a new entry.
        if (!(flags & O_CREAT)) return FileSystem::open(path, flags, mode);
        errno = EACCES;
        return -1;
    }
};

TEST_F(PilotFile, SaveIntoAFolderThatTakesNoNewFileSaysSo) {
    std::filesystem::create_directory(dir / "locked");
    const auto old = patternBytes(kPilotRecordSize, 7);
    writeBytes(dir / "locked/rookie.plt", old);
    // The old file itself could be opened for writing, but the save reports failure instead of
    // overwriting it in place, which could leave it half written.
    EXPECT_EQ(SaveMessage(savePilotFile(dir / "locked/rookie.plt", before, NoNewFiles())),
              "Cannot save rookie.plt: the folder does not allow new files (Permission denied).");
    EXPECT_EQ(readBytes(dir / "locked/rookie.plt"), old);
    EXPECT_EQ(dir.entries("locked"), std::vector<std::string>{"rookie.plt"});
}

}  // namespace
