// A rename over an existing file on Windows, with ReplaceFileW or a move
// failing midway as a file system may: the old file is never lost, and the
// new one takes its name wherever it still can.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32_files.h"

namespace {

namespace fs = std::filesystem;

// AsideThenFail leaves the old file under the backup name and its own name free; Fail touches
// neither file.
enum class Replace { Real, AsideThenFail, Fail };

struct Case {
    const char* what;
    Replace replace;
    DWORD error;      // the failed ReplaceFileW's
    int failedMoves;  // of the moves after it, how many fail (in use)
    int result, err;
    std::vector<std::pair<std::string, std::string>> after;  // name, content
};

// Goes through u8string because string() on Windows converts to the active code page, which can
// lose characters.
std::string utf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return {s.begin(), s.end()};
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsReplace, TheOldFileIsNeverLost) {
    // Only temp is handed to replaceExisting, so a case that expects aside also pins the backup
    // name derived from it: .tmp becomes .old.
    const std::string temp = ".P.PLT.7.tmp", aside = ".P.PLT.7.old";
    const Case cases[] = {
        {"a replace", Replace::Real, 0, 0, 0, 0, {{"P.PLT", "new"}}},
        {"moved aside, the new file then moved",
         Replace::AsideThenFail,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         0,
         0,
         0,
         {{"P.PLT", "new"}}},
        {"moved aside, the old file put back",
         Replace::AsideThenFail,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         1,
         -1,
         EBUSY,
         {{temp, "new"}, {"P.PLT", "old"}}},
        {"moved aside, neither moved again",
         Replace::AsideThenFail,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         2,
         -1,
         EBUSY,
         {{aside, "old"}, {temp, "new"}}},
        {"nothing moved",
         Replace::Fail,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT,
         0,
         -1,
         EIO,
         {{temp, "new"}, {"P.PLT", "old"}}},
        {"the old file in use",
         Replace::Fail,
         ERROR_UNABLE_TO_REMOVE_REPLACED,
         0,
         -1,
         EBUSY,
         {{temp, "new"}, {"P.PLT", "old"}}},
        {"no ReplaceFileW", Replace::Fail, ERROR_NOT_SUPPORTED, 0, 0, 0, {{"P.PLT", "new"}}},
    };
    // Each case gets its own directory, and the whole listing is compared, so a leftover backup or
    // temporary file fails the test as surely as a lost one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::random_device rd;
        const fs::path dir = fs::temp_directory_path() / ("talven-" + std::to_string(rd()));
        fs::create_directories(dir);
        std::ofstream(dir / "P.PLT", std::ios::binary) << "old";
        std::ofstream(dir / temp, std::ios::binary) << "new";

        platform::win32::ReplaceCalls calls = platform::win32::ReplaceCalls::real();
        if (c.replace != Replace::Real)
            calls.replaceFile = [&c](LPCWSTR replaced, LPCWSTR, LPCWSTR backup, DWORD) {
                // This move calls the system directly and so does not count towards failedMoves.
                // The error is set after it, since the move may change the last error itself.
                if (c.replace == Replace::AsideThenFail) MoveFileExW(replaced, backup, 0);
                SetLastError(c.error);
                return FALSE;
            };
        int moves = 0;
        calls.moveFile = [&](LPCWSTR from, LPCWSTR to, DWORD how) {
            // Counts attempts, failed ones included. With failedMoves 1, moving the new file into
            // place fails and putting the old one back succeeds, leaving P.PLT as "old"; with 2
            // both fail, and the old content stays under the aside name. In the cases that expect
            // -1 with failedMoves 0, a move would have succeeded, so the unchanged files show that
            // none was made.
            if (moves++ < c.failedMoves) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return FALSE;
            }
            return MoveFileExW(from, to, how);
        };
        errno = 0;
        const int result = platform::win32::replaceExisting(utf8(dir / temp), utf8(dir / "P.PLT"),
                                                            FILE_ATTRIBUTE_ARCHIVE, calls);
        // Saved at once, because listing and removing the directory below may change errno.
        const int err = errno;
        std::vector<std::pair<std::string, std::string>> after;
        for (const auto& entry : fs::directory_iterator(dir))
            after.emplace_back(entry.path().filename().string(), contentOf(entry.path()));
        // Directory order is unspecified, so the entries are sorted to match the expected lists,
        // where names starting with a dot come before P.PLT and .old before .tmp.
        std::sort(after.begin(), after.end());
        fs::remove_all(dir);
        EXPECT_EQ(result, c.result);
        // After a success errno carries no meaning, so it is compared only when a failure is
        // expected.
        if (c.result != 0) {
            EXPECT_EQ(err, c.err);
        }
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
