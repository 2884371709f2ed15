/*
 * Answers the file services' questions about names, status and links with direct POSIX calls. The
 * functions returning int give -1 with errno as the system call left it, so callers must read it
 * before calling anything else, while those returning an optional drop the reason. No state is
 * kept between calls.
 */
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/sys_files.h"

namespace platform::sys {

namespace {
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
}  // namespace

int lstat(const std::string& path, struct stat* st) {
    return ::lstat(path.c_str(), st);
}

int stat(const std::string& path, struct stat* st) {
    return ::stat(path.c_str(), st);
}

std::optional<std::chrono::nanoseconds> modifiedTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
#ifdef __APPLE__
    const struct timespec& written = st.st_mtimespec;
#else
    const struct timespec& written = st.st_mtim;
#endif
    return std::chrono::seconds(written.tv_sec) + std::chrono::nanoseconds(written.tv_nsec);
}

std::optional<std::size_t> longestName(const std::string& dir) {
    const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both for an error and for no fixed limit; either way the length counts as
    // unknown.
    if (most <= 0) return std::nullopt;
    return static_cast<std::size_t>(most);
}

bool localTime(std::time_t t, std::tm& local) {
    return ::localtime_r(&t, &local) != nullptr;
}

decltype(std::declval<struct stat>().st_uid) effectiveUser() {
    return ::geteuid();
}

int makeDirectory(const std::string& path, FileMode mode) {
    // The process's umask is taken off the mode: 0777 under umask 022 makes a folder with 0755.
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode));
}

int writable(const std::string& path) {
    return ::access(path.c_str(), W_OK);
}

bool listNames(const std::string& dir, std::vector<std::string>& names) {
    std::unique_ptr<DIR, DirCloser> d(::opendir(dir.empty() ? "." : dir.c_str()));
    if (!d) return false;
    while (const dirent* e = ::readdir(d.get())) {
        // Copied at once, since the next readdir may overwrite the entry. Names are added after
        // whatever the vector already holds.
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    return true;
}

int readLink(const std::string& path, std::string& target) {
    std::vector<char> buf(256);
    ssize_t n;
    // readlink cuts a long target without an error, so a completely filled buffer may hold only
    // part of it. A 300-byte target fills the first 256 bytes, then fits in 512.
    while ((n = ::readlink(path.c_str(), buf.data(), buf.size())) ==
           static_cast<ssize_t>(buf.size()))
        buf.resize(buf.size() * 2);
    if (n < 0) return -1;
    // The length is passed because readlink writes no terminating zero.
    target.assign(buf.data(), static_cast<std::size_t>(n));
    return 0;
}

IoStatus nameRefusal(const std::string&) {
    // POSIX can keep any name its calls take; they refuse the others.
    return IoStatus::success();
}

std::string errorText(int err) {
    return std::strerror(err);
}

}  // namespace platform::sys
