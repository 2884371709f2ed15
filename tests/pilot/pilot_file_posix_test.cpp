// Pilot files behind POSIX permission bits, tried without root's
// privileges (root ignores them).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "pilot/pilot_file.h"
#include "support/posix_files.h"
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

class PosixPilotFile : public ::testing::Test {
  protected:
    ScratchDir dir;
    // Its pattern differs from those written to the files, so a load that touches the record shows
    // up in the comparison.
    const TPilotRecord before = RecordOf(patternBytes(kPilotRecordSize, 99));
};

// Mode 0444 lets the file be read but not written, and mode 0 neither. loadPilotFile wants both
// rights and refuses the first file; readPilotFile accepts it.
TEST_F(PosixPilotFile, FileWithoutReadWritePermissionIsRefusedWithItsReason) {
    const auto bytes = patternBytes(kPilotRecordSize, 3);
    writeBytes(dir / "ROOKIE.PLT", bytes);
    ::chmod((dir / "ROOKIE.PLT").c_str(), 0444);
    writeBytes(dir / "LOCKED.PLT", bytes);
    ::chmod((dir / "LOCKED.PLT").c_str(), 0);
    // The checks inside give their findings back as text, one line for each attempt, and the test
    // compares the whole text outside. An empty result means the privileges could not be dropped,
    // and the test is skipped.
    const auto message = test_support::runUnprivileged([&] {
        TPilotRecord pilot = before;
        const auto outcome = loadPilotFile(dir / "rookie.plt", pilot);
        // A refused load must leave the caller's record as it was.
        if (!(pilot == before)) return std::string("record changed");
        std::string seen = LoadMessage(outcome).value_or("no message") + "\n";
        // Reading only needs read permission.
        const auto read = readPilotFile(dir / "rookie.plt", pilot);
        // No message means success, and only then does the comparison of the bytes decide the
        // text.
        seen += LoadMessage(read).value_or(BytesOf(pilot) == bytes ? "read" : "wrong bytes") + "\n";
        TPilotRecord untouched = before;
        seen += LoadMessage(readPilotFile(dir / "locked.plt", untouched)).value_or("no message");
        return untouched == before ? seen : "record changed";
    });
    if (!message) GTEST_SKIP() << "cannot drop root privileges to test permission bits";
    EXPECT_EQ(*message,
              "Cannot open ROOKIE.PLT for writing (Permission denied): copy it to a folder you "
              "may write.\n"
              "read\n"
              "Cannot open LOCKED.PLT: Permission denied.");
}

// Saving needs to create a new file in the folder, so mode 0555 on the folder stops it although
// the pilot file itself is writable.
TEST_F(PosixPilotFile, SaveIntoReadOnlyFolderSaysSo) {
    std::filesystem::create_directory(dir / "locked");
    const auto old = patternBytes(kPilotRecordSize, 7);
    writeBytes(dir / "locked/rookie.plt", old);
    const char* const expected =
        "Cannot save rookie.plt: the folder does not allow new files (Permission denied).";
    ::chmod((dir / "locked/rookie.plt").c_str(), 0666);  // the file may be written, not replaced
    ::chmod((dir / "locked").c_str(), 0555);
    // Root may write into a read-only folder: the save runs without its privileges.
    const auto seen = test_support::runUnprivileged([&] {
        return SaveMessage(savePilotFile(dir / "locked/rookie.plt", before)).value_or("saved");
    });
    if (!seen) GTEST_SKIP() << "cannot drop root privileges to test permission bits";
    EXPECT_EQ(*seen, expected);
    // A failed save must leave the old bytes in place.
    EXPECT_EQ(readBytes(dir / "locked/rookie.plt"), old);
    // Nor may it leave a second file behind in the folder.
    EXPECT_EQ(dir.entries("locked"), std::vector<std::string>{"rookie.plt"});
}

}  // namespace
