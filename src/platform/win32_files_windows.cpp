/*
 * Translates between the program's POSIX-like view of files and that of Windows: paths and names,
 * error codes, and the status of an open handle. Names pass through the UTF-16 converters, paths
 * first taking their long form. Failures in the status call go through one route that turns the
 * thread's last error into errno and gives -1.
 */
#include "platform/win32_files.h"

#include <cerrno>
#include <climits>

#include "platform/utf16.h"
#include "platform/windows_names.h"

namespace platform::win32 {

namespace {

// 100 ns steps from 1601 to 1970.
constexpr unsigned long long kEpochDifference = 116444736000000000ull;

// A time before 1970 gives 0, which also keeps the unsigned subtraction from wrapping. Fractions
// are dropped: 15,000,000 ticks past 1970 give 1 second.
time_t unixTime(const FILETIME& ft) {
    const unsigned long long ticks =
        (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    if (ticks < kEpochDifference) return 0;
    return static_cast<time_t>((ticks - kEpochDifference) / 10000000ull);
}

}  // namespace

// The long form is chosen on the UTF-8 text, whose byte count is never below its count of UTF-16
// units, so a name beyond ASCII may get the prefix sooner than it must, but not later. The copy
// goes unit by unit because wchar_t has 16 bits on Windows.
std::wstring widePath(std::string_view path) {
    const std::u16string wide = utf8ToUtf16(longPathForm(path));
    return std::wstring(wide.begin(), wide.end());
}

// name must not be null and must end in a zero, since the view measures it.
std::string narrowName(const wchar_t* name) {
    const std::wstring_view view(name);
    return utf16ToUtf8(std::u16string(view.begin(), view.end()));
}

int errnoFrom(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        // A name no file can have (a wildcard in it): there is no such file.
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:  // held open by another program
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOSYS;
        // Codes without a case of their own all end here, so EIO says nothing about the cause.
        default:
            return EIO;
    }
}

int failWithLastError() {
    // Call this directly after the failed call, as another Windows call in between may replace the
    // last error.
    errno = errnoFrom(GetLastError());
    return -1;
}

int statHandle(HANDLE h, struct stat* st) {
    *st = {};
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        // A device (NUL, CON ...) or a pipe.
        st->st_mode =
            static_cast<unsigned short>((type == FILE_TYPE_PIPE ? _S_IFIFO : _S_IFCHR) | 0666);
        st->st_nlink = 1;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // On this failure st is already zeroed.
    if (!GetFileInformationByHandle(h, &info)) return failWithLastError();
    const bool dir = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Directories also get the execute bits: 0777 when writable, against 0666 for a file.
    unsigned mode = dir ? (_S_IFDIR | 0555) : (_S_IFREG | 0444);
    if (!readOnly) mode |= 0222;
    st->st_mode = static_cast<unsigned short>(mode);
    // The field is a short, so counts above 32767 stop there instead of turning negative.
    st->st_nlink =
        static_cast<short>(info.nNumberOfLinks > SHRT_MAX ? SHRT_MAX : info.nNumberOfLinks);
    // Far beyond any file this program reads: a size too large to hold
    // stays too large to be a pilot.
    const unsigned long long size =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // A file of 3 GB is reported as 2147483647 bytes, because _off_t is 32 bits wide here.
    st->st_size = static_cast<_off_t>(size > LONG_MAX ? LONG_MAX : size);
    st->st_mtime = unixTime(info.ftLastWriteTime);
    st->st_atime = unixTime(info.ftLastAccessTime);
    // This is the creation time, not the last status change that POSIX keeps in this field.
    st->st_ctime = unixTime(info.ftCreationTime);
    return 0;
}

}  // namespace platform::win32
