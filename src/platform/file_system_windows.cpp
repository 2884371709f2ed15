#include <io.h>

#include <cerrno>

#include "platform/host_files.h"
#include "platform/sys_files.h"
#include "platform/win32_files.h"

// The FileSystem calls made with Windows' own: handles opened with the
// wide-character CreateFileW behind runtime descriptors in binary mode (no
// byte of a pilot is ever translated), FlushFileBuffers for fsync,
// ReplaceFileW for a rename over a file (the saved file keeps the old one's
// attributes and security) and MoveFileExW for the other renames.
namespace platform {

namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

DWORD creationOf(int flags) {
    if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) return CREATE_NEW;
    if ((flags & O_CREAT) != 0) return (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
    return (flags & O_TRUNC) != 0 ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

// A refused open of a folder or of a read-only file says which it was.
int refusedOpen(const std::wstring& wide, DWORD error) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            errno = EISDIR;
            return -1;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            errno = EROFS;
            return -1;
        }
    }
    errno = win32::errnoFrom(error);
    return -1;
}

int setReadOnly(HANDLE h, bool readOnly) {
    FILE_BASIC_INFO info;
    if (!GetFileInformationByHandleEx(h, FileBasicInfo, &info, sizeof info))
        return win32::failWithLastError();
    const DWORD before = info.FileAttributes;
    info.FileAttributes = readOnly ? (before | FILE_ATTRIBUTE_READONLY)
                                   : (before & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (info.FileAttributes == before) return 0;
    if (!SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info))
        return win32::failWithLastError();
    return 0;
}

int moveFile(const std::string& from, const std::string& to, DWORD how) {
    if (!MoveFileExW(win32::widePath(from).c_str(), win32::widePath(to).c_str(), how))
        return win32::failWithLastError();
    return 0;
}

// What a saved file keeps of the file it replaces beside what ReplaceFileW
// keeps (not every implementation of it keeps these). Read-only is refused
// before; archive a written file gets anyway, so that a backup sees it.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file system without ReplaceFileW says so with one of these.
bool cannotReplace(DWORD error) {
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ||
           error == ERROR_INVALID_PARAMETER || error == ERROR_CALL_NOT_IMPLEMENTED;
}

int failWith(DWORD error) {
    errno = win32::errnoFrom(error);
    return -1;
}

}  // namespace

win32::ReplaceCalls win32::ReplaceCalls::real() {
    return {[](LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags) {
                return ReplaceFileW(replaced, replacement, backup, flags, nullptr, nullptr);
            },
            [](LPCWSTR from, LPCWSTR to, DWORD flags) { return MoveFileExW(from, to, flags); }};
}

// The old file goes aside first: a ReplaceFileW without a place for it may
// delete it and then fail.
int win32::replaceExisting(const std::string& from, const std::string& to, DWORD oldAttributes,
                           const ReplaceCalls& calls) {
    const std::wstring source = widePath(from), target = widePath(to);
    const std::wstring aside = widePath(asideName(from));
    const auto move = [&calls](const std::wstring& a, const std::wstring& b, DWORD how) {
        return calls.moveFile(a.c_str(), b.c_str(), how) ? 0 : failWithLastError();
    };
    // Set even where they look alike: wine shows a name with a leading dot
    // as hidden, which the new file must not keep as its own.
    const DWORD now = GetFileAttributesW(source.c_str());
    if (now != INVALID_FILE_ATTRIBUTES) {
        const DWORD want = (now & ~kKeptAttributes) | (oldAttributes & kKeptAttributes);
        SetFileAttributesW(source.c_str(), want != 0 ? want : FILE_ATTRIBUTE_NORMAL);
    }
    if (calls.replaceFile(target.c_str(), source.c_str(), aside.c_str(),
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS)) {
        DeleteFileW(aside.c_str());
        return 0;
    }
    const DWORD error = GetLastError();
    if (exists(target)) {
        // Nothing has moved.
        if (cannotReplace(error))
            return move(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return failWith(error);
    }
    // Gone meanwhile: nothing to keep.
    if (!exists(aside))
        return move(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (move(source, target, MOVEFILE_WRITE_THROUGH) == 0) {
        DeleteFileW(aside.c_str());
        return 0;
    }
    const int moveError = errno;
    move(aside, target, MOVEFILE_WRITE_THROUGH);
    errno = moveError;
    return -1;
}

int FileSystem::open(const std::string& path, int flags, FileMode mode) const {
    const int accessMode = flags & (O_RDONLY | O_WRONLY | O_RDWR);
    const DWORD access = accessMode == O_RDWR     ? GENERIC_READ | GENERIC_WRITE
                         : accessMode == O_WRONLY ? GENERIC_WRITE
                                                  : GENERIC_READ;
    // A new file without write bits gets the read-only attribute, as the
    // runtime's own open gives it.
    const DWORD attributes = (flags & O_CREAT) != 0 && (mode & 0200) == 0 ? FILE_ATTRIBUTE_READONLY
                                                                          : FILE_ATTRIBUTE_NORMAL;
    const std::wstring wide = win32::widePath(path);
    HANDLE h =
        CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, creationOf(flags), attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) return refusedOpen(wide, GetLastError());
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h),
                                   (flags & (O_RDONLY | O_WRONLY | O_RDWR)) | O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

ByteCount FileSystem::read(int fd, void* buf, std::size_t n) const {
    DWORD got = 0;
    const DWORD want = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (!ReadFile(handleOf(fd), buf, want, &got, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
        return win32::failWithLastError();
    }
    return static_cast<ByteCount>(got);
}

ByteCount FileSystem::write(int fd, const void* buf, std::size_t n) const {
    DWORD put = 0;
    const DWORD want = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
    if (!WriteFile(handleOf(fd), buf, want, &put, nullptr)) return win32::failWithLastError();
    return static_cast<ByteCount>(put);
}

int FileSystem::fstat(int fd, struct stat* st) const {
    return win32::statHandle(handleOf(fd), st);
}

int FileSystem::fsync(int fd) const {
    if (!FlushFileBuffers(handleOf(fd))) return win32::failWithLastError();
    return 0;
}

int FileSystem::startWriteback(int) const {
    // The system writes a file's cache on its own; FlushFileBuffers waits.
    return 0;
}

int FileSystem::fchmod(int fd, FileMode mode) const {
    // Windows keeps one permission of this kind: the read-only attribute.
    return setReadOnly(handleOf(fd), (mode & 0222) == 0);
}

int FileSystem::fchown(int, UserId, GroupId) const {
    // A file's owner is not a number here; the new file has the folder's
    // permissions, as any new file there has.
    errno = ENOSYS;
    return -1;
}

int FileSystem::ftruncate(int fd, FileOffset length) const {
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = length;
    if (!SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end))
        return win32::failWithLastError();
    return 0;
}

int FileSystem::close(int fd) const {
    return ::_close(fd);
}

int FileSystem::rename(const std::string& from, const std::string& to) const {
    const DWORD old = GetFileAttributesW(win32::widePath(to).c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return win32::replaceExisting(from, to, old);
    return moveFile(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

int FileSystem::unlink(const std::string& path) const {
    if (!DeleteFileW(win32::widePath(path).c_str())) return win32::failWithLastError();
    return 0;
}

int FileSystem::link(const std::string& from, const std::string& to) const {
    if (!CreateHardLinkW(win32::widePath(to).c_str(), win32::widePath(from).c_str(), nullptr))
        return win32::failWithLastError();
    return 0;
}

int FileSystem::renameNoReplace(const std::string& from, const std::string& to) const {
    return moveFile(from, to, MOVEFILE_WRITE_THROUGH);
}

}  // namespace platform
