#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/host_path.h"
#include "platform/sys_files.h"
#include "platform/win32_files.h"
#include "platform/windows_names.h"

namespace platform::sys {

namespace {

struct FindCloser {
    void operator()(HANDLE h) const { FindClose(h); }
};

}  // namespace

int stat(const std::string& path, struct stat* st) {
    // No access is asked for, so that a file held open by another program
    // can still be looked at; a folder opens with backup semantics.
    HANDLE h = CreateFileW(win32::widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return win32::failWithLastError();
    const int result = win32::statHandle(h, st);
    CloseHandle(h);
    return result;
}

int lstat(const std::string& path, struct stat* st) {
    return stat(path, st);
}

std::optional<std::chrono::nanoseconds> modifiedTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(win32::widePath(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // 100 ns steps since 1601.
    const long long ticks = static_cast<long long>(
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
    constexpr long long kTicksTo1970 = 116444736000000000LL;
    return std::chrono::nanoseconds((ticks - kTicksTo1970) * 100);
}

std::optional<std::size_t> longestName(const std::string&) {
    // 255 UTF-16 units; as many bytes of UTF-8 fit in them whatever the name.
    return 255;
}

bool localTime(std::time_t t, std::tm& local) {
    return localtime_s(&local, &t) == 0;
}

decltype(std::declval<struct stat>().st_uid) effectiveUser() {
    return 0;
}

int makeDirectory(const std::string& path, FileMode) {
    // The folder gets the permissions of the one above it: under the
    // user's own profile, the user's alone.
    if (!CreateDirectoryW(win32::widePath(path).c_str(), nullptr))
        return win32::failWithLastError();
    return 0;
}

int writable(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return win32::failWithLastError();
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EROFS;
        return -1;
    }
    return 0;
}

bool listNames(const std::string& dir, std::vector<std::string>& names) {
    const std::string pattern = joinPath(dir.empty() ? "." : dir, "*", PathStyle::Windows);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW(win32::widePath(pattern).c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    const std::unique_ptr<void, FindCloser> closer(h);
    do {
        std::string name = win32::narrowName(found.cFileName);
        if (name != "." && name != "..") names.push_back(std::move(name));
    } while (FindNextFileW(h, &found));
    return true;
}

std::optional<std::string> storedEntryName(const std::string& path) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW(win32::widePath(path).c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(h);
    return win32::narrowName(found.cFileName);
}

int readLink(const std::string&, std::string&) {
    // stat never reports a link here, so nothing asks for its target.
    errno = ENOSYS;
    return -1;
}

IoStatus nameRefusal(const std::string& path) {
    if (auto problem = windowsNameProblem(lastName(path, PathStyle::Windows)))
        return IoStatus{EINVAL, *problem};
    return IoStatus::success();
}

std::string errorText(int err) {
    // The runtime's own texts for these are terse or odd ("Resource device").
    switch (err) {
        case EBUSY:
            return "the file is in use by another program";
        case EROFS:
            return "the file is read-only";
        case EACCES:
            return "Permission denied";
        case ENOENT:
            return "No such file or directory";
        case EEXIST:
            return "File exists";
        case ENOSPC:
            return "No space left on device";
        case EISDIR:
            return "Is a directory";
        case ENAMETOOLONG:
            return "File name too long";
        case EIO:
            return "Input/output error";
        default:
            return std::strerror(err);
    }
}

}  // namespace platform::sys
