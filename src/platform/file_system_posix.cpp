#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <type_traits>

#include "platform/host_files.h"

namespace platform {

// The file services' own types stand for the host's without a cast that
// could cut a value.
static_assert(std::is_convertible_v<FileMode, mode_t> && sizeof(mode_t) <= sizeof(FileMode));
static_assert(sizeof(uid_t) == sizeof(UserId) && sizeof(gid_t) == sizeof(GroupId));
static_assert(sizeof(ssize_t) == sizeof(ByteCount) && sizeof(off_t) == sizeof(FileOffset));

int FileSystem::open(const std::string& path, int flags, FileMode mode) const {
    return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}
ByteCount FileSystem::read(int fd, void* buf, std::size_t n) const {
    return ::read(fd, buf, n);
}
ByteCount FileSystem::write(int fd, const void* buf, std::size_t n) const {
    return ::write(fd, buf, n);
}
int FileSystem::fstat(int fd, struct stat* st) const {
    return ::fstat(fd, st);
}
int FileSystem::fsync(int fd) const {
#ifdef F_FULLFSYNC
    // macOS: fsync leaves the bytes in the drive's own cache; this asks the
    // drive to write them. A file system that cannot do it gets fsync.
    if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
    return ::fsync(fd);
}
int FileSystem::startWriteback(int fd) const {
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__)
    return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    static_cast<void>(fd);
    return 0;
#endif
}
int FileSystem::fchmod(int fd, FileMode mode) const {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}
int FileSystem::fchown(int fd, UserId owner, GroupId group) const {
    return ::fchown(fd, owner, group);
}
int FileSystem::ftruncate(int fd, FileOffset length) const {
    return ::ftruncate(fd, static_cast<off_t>(length));
}
int FileSystem::close(int fd) const {
    return ::close(fd);
}
int FileSystem::rename(const std::string& from, const std::string& to) const {
    return ::rename(from.c_str(), to.c_str());
}
int FileSystem::unlink(const std::string& path) const {
    return ::unlink(path.c_str());
}
int FileSystem::link(const std::string& from, const std::string& to) const {
    return ::link(from.c_str(), to.c_str());
}
int FileSystem::renameNoReplace(const std::string& from, const std::string& to) const {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#elif defined(RENAME_EXCL)
    return ::renamex_np(from.c_str(), to.c_str(), RENAME_EXCL);
#elif defined(__EMSCRIPTEN__)
    // A page's folder has no hard links, and no one else writes in it: a
    // look before the rename cannot be overtaken.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
#else
    static_cast<void>(from);
    static_cast<void>(to);
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace platform
