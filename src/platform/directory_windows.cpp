/*
 * Lists and tests folders through the wide-character Win32 calls, with widePath converting names
 * on the way in and narrowName on the way out.
 */
#include <cerrno>
#include <memory>

#include "platform/directory.h"
#include "platform/host_path.h"
#include "platform/win32_files.h"

namespace platform {

namespace {
struct FindCloser {
    void operator()(HANDLE h) const { FindClose(h); }
};
}  // namespace

DirListing DirectoryReader::list(const std::string& path) const {
    DirListing out;
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW(win32::widePath(joinPath(path, "*")).c_str(), FindExInfoBasic,
                                &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        // A drive's root has no "." entry, so an empty one matches nothing: that is an empty list,
        // not a failure.
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            out.status = IoStatus::fromErrno(win32::errnoFrom(GetLastError()));
        return out;
    }
    // Made only after the check above, since INVALID_HANDLE_VALUE is not null and would be closed
    // too.
    const std::unique_ptr<void, FindCloser> closer(h);
    do {
        std::string name = win32::narrowName(found.cFileName);
        if (name == "." || name == "..") continue;
        // A link to a folder is listed as a folder, as it opens as one.
        bool dirEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            dirEntry = isDirectory(joinPath(path, name));
        out.entries.push_back({std::move(name), dirEntry});
    } while (FindNextFileW(h, &found));
    // FindNextFileW returns false at the end and on failure alike; after a failure the entries
    // read so far stay in the list.
    if (GetLastError() != ERROR_NO_MORE_FILES)
        out.status = IoStatus::fromErrno(win32::errnoFrom(GetLastError()));
    return out;
}

std::string currentDirectory() {
    const DWORD need = GetCurrentDirectoryW(0, nullptr);
    std::wstring buf(need + 1, L'\0');
    const DWORD got = GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
    // On success the count leaves out the final null: "C:\Work" gives need 8, a buffer of 9 and
    // got 7. A count that reaches the buffer's size means the directory's name grew between the
    // calls.
    if (got == 0 || got >= buf.size()) return "C:\\";
    buf.resize(got);
    std::string dir = win32::narrowName(buf.c_str());
    // The long-path form is kept out of names the user sees and types after.
    if (dir.starts_with("\\\\?\\UNC\\")) return "\\\\" + dir.substr(8);
    // Tested after the UNC form, which begins with these same four characters.
    if (dir.starts_with("\\\\?\\")) return dir.substr(4);
    return dir;
}

bool isDirectory(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(win32::widePath(path).c_str());
    // The failure value has every bit set, so the directory bit alone would pass for it.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace platform
