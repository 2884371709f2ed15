// Pilot files as Windows has them, run under wine: names it refuses, the
// read-only attribute, a file another program holds, long paths, names
// outside ASCII, and bytes that a text-mode runtime would change.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pilot/pilot_file.h"
#include "platform/directory.h"
#include "platform/host_files.h"
#include "platform/state_directory.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

// Goes through char8_t so that the path is read as UTF-8. A path built from a plain char string on
// Windows would be read in the system's code page.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// wchar_t is 16 bits on Windows, so the UTF-16 units carry over one for one, surrogate pairs
// included.
std::wstring wide(const std::string& utf8) {
    const std::u16string w = platform::utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// Removes dir and all below it, read-only files too; dir is in the
// long-path form, which reaches every file a test made.
void removeTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Every listing holds these two entries. Following them would recurse into the same
            // folder without end or climb out of the tree.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path);
            } else {
                // DeleteFileW refuses a file with the read-only attribute, so the attribute is
                // cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &found));
        // The search handle keeps the folder in use, so it is closed before the folder is removed.
        FindClose(h);
    }
    // Only an empty folder can be removed, which is why this comes after all its entries.
    RemoveDirectoryW(dir.c_str());
}

// A folder of the test's own under the run's temporary folder.
class Folder {
  public:
    // The random number in the name keeps runs that share a temporary folder apart.
    Folder() {
        std::random_device rd;
        path_ = (fs::temp_directory_path() / ("talven-" + std::to_string(rd()))).u8string();
        fs::create_directories(pathOf(dir()));
    }
    // A copy would remove the same folder a second time, perhaps while the first owner still uses
    // it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { removeTree(L"\\\\?\\" + fs::path(path_).wstring()); }
    std::string dir() const { return std::string(path_.begin(), path_.end()); }
    std::string operator/(const std::string& name) const { return dir() + "\\" + name; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : platform::hostDirectoryReader().list(dir()).entries)
            names.push_back(e.name);
        // The tests compare whole lists, so the order must not depend on how the folder is read.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::u8string path_;
};

// Fills all bytes from the seed, then sets the first three to the same values for every seed. Each
// step is x * 37 + 11 modulo 256: seed 1 gives 48, then 251. As 37 is odd, different bytes stay
// different, so records of two seeds differ at every byte from the fourth on and an old file can't
// pass for a new one.
pilot::TPilotRecord patternRecord(std::uint8_t seed) {
    pilot::TPilotRecord r;
    std::uint8_t x = seed;
    // CR, LF and Ctrl+Z among them: a text-mode runtime changes or stops at each.
    for (auto& b : r.bytes()) b = x = static_cast<std::uint8_t>(x * 37 + 11);
    r.bytes()[0] = '\r';
    r.bytes()[1] = '\n';
    r.bytes()[2] = 0x1A;
    return r;
}

// Reads in binary mode, without the code under test, so that a change made alike on saving and
// loading can't cancel out. A file that can't be opened gives an empty vector.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> recordBytes(const pilot::TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

TEST(WindowsPilotFiles, BytesGoThereAndBackUnchanged) {
    Folder dir;
    const auto record = patternRecord(3);
    ASSERT_TRUE(pilot::savePilotFile(dir / "ROOKIE.PLT", record).saved);
    EXPECT_EQ(bytesOf(dir / "ROOKIE.PLT"), recordBytes(record));
    pilot::TPilotRecord back;
    EXPECT_EQ(pilot::loadPilotFile(dir / "rookie.plt", back).status, pilot::LoadStatus::Loaded);
    EXPECT_EQ(recordBytes(back), recordBytes(record));
    // A line feed written in text mode would become two bytes and make the file longer than 1706.
    EXPECT_EQ(platform::fileSizeForUpdate(dir / "ROOKIE.PLT").size, 1706);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
}

TEST(WindowsPilotFiles, NamesWindowsRefusesAreRefusedAndNothingIsWritten) {
    Folder dir;
    // Device names are refused in either case and with an extension, and the reason quotes the
    // name as given, without the extension.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"NUL.PLT", "NUL is the name of a device"},
        {"com1.plt", "com1 is the name of a device"},
        {"LPT9", "LPT9 is the name of a device"},
        {"A:B.PLT", "the name holds :, which Windows does not allow"},
        {"ROOKIE.PLT.", "the name ends in a dot or a space, which Windows does not allow"},
    };
    for (const auto& c : cases) {
        const auto out = pilot::savePilotFile(dir / c.name, patternRecord(1));
        EXPECT_FALSE(out.saved) << c.name;
        EXPECT_EQ(out.reason, c.reason) << c.name;
        // A missing message becomes an empty string here, so the comparison fails instead of
        // throwing.
        EXPECT_EQ(pilot::SaveMessage(out).value_or(""),
                  "Cannot save " + pilot::ShownFileName(out.path) + ": " + c.reason + ".");
        // The lower-level function must refuse the same names with the same words, so a caller
        // that doesn't go through savePilotFile is covered too.
        EXPECT_EQ(platform::writeNewFile(dir / c.name, recordBytes(patternRecord(1)), 0600).reason,
                  c.reason);
    }
    // Left to itself, Windows would drop the final dot and make ROOKIE.PLT, or take A:B.PLT as a
    // named stream of a file A. An empty folder shows that neither happened.
    EXPECT_TRUE(dir.entries().empty());
}

TEST(WindowsPilotFiles, ReadOnlyAttributeIsRefusedAndTheFileKept) {
    Folder dir;
    const std::string path = dir / "ROOKIE.PLT";
    ASSERT_TRUE(pilot::savePilotFile(path, patternRecord(1)).saved);
    // Deleting the folder at the end still works, because removeTree clears this attribute.
    ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const auto out = pilot::savePilotFile(path, patternRecord(2));
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.reason, "the file is read-only");
    EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(1)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
}

TEST(WindowsPilotFiles, ASaveKeepsTheAttributesOfTheFileItReplaces) {
    Folder dir;
    const std::string path = dir / "ROOKIE.PLT";
    constexpr DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
    // The saved file is marked for backup whatever the old one was.
    const struct {
        DWORD before, after;
    } cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
    };
    // Each round saves one seed and then the next over it: 1 then 2, 2 then 3, and so on. The
    // second save therefore always brings bytes that differ from those on disk.
    std::uint8_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_TRUE(pilot::savePilotFile(path, patternRecord(seed)).saved);
        ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), c.before));
        // Wine shows the archive attribute on every file.
        constexpr DWORD kSet = kShown ^ FILE_ATTRIBUTE_ARCHIVE;
        // Confirms that the attributes took hold before the save is judged. FILE_ATTRIBUTE_NORMAL
        // lies outside the mask, so for that case both sides are 0.
        ASSERT_EQ(GetFileAttributesW(wide(path).c_str()) & kSet, c.before & kSet);
        const auto out = pilot::savePilotFile(path, patternRecord(++seed));
        ASSERT_TRUE(out.saved) << out.reason;
        // The mask includes the read-only bit, which no case expects, so a save that left its new
        // file read-only would fail here.
        EXPECT_EQ(GetFileAttributesW(wide(path).c_str()) & kShown, c.after);
        EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(seed)));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
    }
}

// A reader that had the file open before the save reads the old file to
// its end: the new bytes came as a new file that took the name.
TEST(WindowsPilotFiles, ASaveOverAFileReplacesItWhole) {
    Folder dir;
    const std::string path = dir / "ROOKIE.PLT";
    ASSERT_TRUE(pilot::savePilotFile(path, patternRecord(1)).saved);
    // FILE_SHARE_DELETE lets the file be replaced while this handle is open. Without it the save
    // would be refused as for a file in use.
    HANDLE reader = CreateFileW(wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const auto out = pilot::savePilotFile(path, patternRecord(2));
    // One byte more than a record, so a file that had grown would show in the count read.
    std::vector<std::uint8_t> seen(pilot::kPilotRecordSize + 1);
    DWORD got = 0;
    const BOOL read = ReadFile(reader, seen.data(), DWORD(seen.size()), &got, nullptr);
    // Closed before the assertions, since an early return would leave the handle open and the
    // folder could not be removed.
    CloseHandle(reader);
    ASSERT_TRUE(out.saved) << out.reason;
    ASSERT_TRUE(read);
    seen.resize(got);
    EXPECT_EQ(seen, recordBytes(patternRecord(1)));
    EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(2)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});
}

TEST(WindowsPilotFiles, AFileHeldByAnotherProgramIsReportedAndTheSaveCanBeRetried) {
    Folder dir;
    const std::string path = dir / "ROOKIE.PLT";
    ASSERT_TRUE(pilot::savePilotFile(path, patternRecord(1)).saved);
    // Held as a program does that shares nothing.
    HANDLE held = CreateFileW(wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto refused = pilot::savePilotFile(path, patternRecord(2));
    // The handle must be gone before the checks below: the retry needs the file free, and so does
    // the removal of the folder.
    CloseHandle(held);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.reason, "the file is in use by another program");
    EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(1)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT"});

    EXPECT_TRUE(pilot::savePilotFile(path, patternRecord(2)).saved);
    EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(2)));
}

TEST(WindowsPilotFiles, PathsPastTheOldLimitWork) {
    Folder dir;
    std::string deep = dir.dir();
    // Each level adds 41 characters until the path has at least 300, beyond the classic limit of
    // 260. CreateDirectoryW makes only the last folder of a path, so the levels are made one by
    // one, with the long-path prefix. The pilot functions below get the path without it.
    while (deep.size() < 300) {
        deep += "\\" + std::string(40, 'f');
        ASSERT_TRUE(CreateDirectoryW(wide("\\\\?\\" + deep).c_str(), nullptr)) << deep.size();
    }
    const std::string path = deep + "\\ROOKIE.PLT";
    const auto out = pilot::savePilotFile(path, patternRecord(4));
    ASSERT_TRUE(out.saved) << out.reason;
    pilot::TPilotRecord back;
    EXPECT_EQ(pilot::loadPilotFile(path, back).status, pilot::LoadStatus::Loaded);
    EXPECT_EQ(recordBytes(back), recordBytes(patternRecord(4)));
    EXPECT_TRUE(platform::isDirectory(deep));
    // And saved over, which replaces the file there.
    const auto again = pilot::savePilotFile(path, patternRecord(5));
    ASSERT_TRUE(again.saved) << again.reason;
    EXPECT_EQ(pilot::loadPilotFile(path, back).status, pilot::LoadStatus::Loaded);
    EXPECT_EQ(recordBytes(back), recordBytes(patternRecord(5)));
}

TEST(WindowsPilotFiles, NamesOutsideAsciiWork) {
    Folder dir;
    const std::string name = "\xC3\x84rger \xE2\x82\xAC \xE6\x97\xA5.PLT";  // Ärger € 日
    ASSERT_TRUE(pilot::savePilotFile(dir / name, patternRecord(5)).saved);
    // The listing must give back the same UTF-8 bytes that the save was given.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
    pilot::TPilotRecord back;
    EXPECT_EQ(pilot::loadPilotFile(dir / name, back).status, pilot::LoadStatus::Loaded);
    EXPECT_EQ(recordBytes(back), recordBytes(patternRecord(5)));
}

TEST(WindowsPilotFiles, ANewFileNeverReplacesOne) {
    Folder dir;
    const std::string path = dir / "ROOKIE.PLT.save";
    ASSERT_TRUE(platform::writeNewFile(path, recordBytes(patternRecord(1)), 0600).ok());
    const auto again = platform::writeNewFile(path, recordBytes(patternRecord(2)), 0600);
    // The caller can tell a taken name from other failures by this error, and the first file's
    // bytes stay.
    EXPECT_EQ(again.error, EEXIST);
    EXPECT_EQ(bytesOf(path), recordBytes(patternRecord(1)));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ROOKIE.PLT.save"});
}

TEST(WindowsPilotFiles, StateFolderLiesUnderLocalAppData) {
    const char* local = std::getenv("LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(platform::stateDirectory(), std::string(local) + "\\talven");
    // A profile named outside the system's code page (this test program has
    // no manifest that makes it UTF-8).
    const std::wstring kept = _wgetenv(L"LOCALAPPDATA");
    const std::string named = "C:\\Users\\\xC3\x84rger \xE6\x97\xA5\\AppData\\Local";
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", wide(named).c_str()), 0);
    const std::string found = platform::stateDirectory();
    // Restored before the check, so that later tests in this process see the real folder whatever
    // the result.
    _wputenv_s(L"LOCALAPPDATA", kept.c_str());
    EXPECT_EQ(found, named + "\\talven");
}

}  // namespace
