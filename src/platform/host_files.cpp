#include "platform/host_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "platform/host_path.h"
#include "platform/sys_files.h"

namespace platform {

IoStatus IoStatus::fromErrno(int err) {
    return IoStatus{err, sys::errorText(err)};
}

const FileSystem& hostFileSystem() {
    static const FileSystem host;
    return host;
}

std::string asideName(const std::string& from) {
    const std::string_view ending = ".tmp";
    const std::string_view stem(from);
    return std::string(stem.ends_with(ending) ? stem.substr(0, stem.size() - ending.size())
                                              : stem) +
           ".old";
}

namespace {

// Closes its descriptor on every path out of a function; release() hands
// the close (and its error) back to the caller.
class OpenFile {
  public:
    OpenFile(const FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) fs_.close(fd_);
    }
    int fd() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    const FileSystem& fs_;
    int fd_;
};

bool entryExists(const std::string& path) {
    struct stat st;
    return sys::lstat(path, &st) == 0;
}

// Everything up to and including the last "/", or "" for a bare name.
std::string dirPrefix(const std::string& path) {
    return directoryPrefix(path, kHostPathStyle);
}

std::string baseName(const std::string& path) {
    return lastName(path, kHostPathStyle);
}

// The names in dir that satisfy keep, in byte order; "." and ".." left out.
template <typename Keep>
std::vector<std::string> listEntries(const std::string& dir, Keep keep) {
    std::vector<std::string> names;
    if (!sys::listNames(dir, names)) return names;
    std::erase_if(names, [&](const std::string& name) { return !keep(name); });
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
// The folder search behind a name typed in another case; Windows finds a
// name in any case itself.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return platform::joinPath(dir, name, kHostPathStyle);
}

std::optional<std::string> entryIgnoringCase(const std::string& dir, const std::string& name) {
    const auto found =
        listEntries(dir, [&](const std::string& entry) { return equalsIgnoringCase(entry, name); });
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto slash = start;
        while (slash < path.size() && !isPathSeparator(path[slash], kHostPathStyle)) ++slash;
        if (slash == path.size()) slash = std::string::npos;
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}
#endif

IoStatus writeAll(const FileSystem& fs, int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ByteCount n = fs.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoStatus::fromErrno(errno);
        }
        if (n == 0) return IoStatus::fromErrno(EIO);
        done += static_cast<std::size_t>(n);
    }
    return IoStatus::success();
}

// Follows symbolic links from path to the name of the entry they end at
// (which need not exist yet).
IoStatus followLinks(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (sys::lstat(current, &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return IoStatus::success();
        }
        // The kernel's rule for links in shared folders (such as /tmp), which
        // cannot help when the links are followed here: a link in a sticky
        // folder that everyone may write is followed only when its owner is
        // the folder's or this user.
        struct stat dir;
        const std::string folder = dirPrefix(current);
        if (sys::stat(folder.empty() ? "." : folder, &dir) == 0 && (dir.st_mode & S_ISVTX) &&
            (dir.st_mode & S_IWOTH) && st.st_uid != dir.st_uid && st.st_uid != sys::effectiveUser())
            return IoStatus{EACCES,
                            "it is a link that another user made in a shared folder; "
                            "it is not followed"};
        std::string link;
        if (sys::readLink(current, link) != 0) return IoStatus::fromErrno(errno);
        current = isAbsolutePath(link, kHostPathStyle) ? link : dirPrefix(current).append(link);
    }
    return IoStatus::fromErrno(ELOOP);
}

// The start of the name of a temporary file beside target.
std::string tempStem(const std::string& target) {
    return "." + baseName(target).substr(0, 200) + ".";
}

// True when name is stem, digits, ".tmp": a temporary file of that target.
bool isTempOf(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || !name.ends_with(".tmp")) return false;
    const std::string_view digits = name.substr(stem.size(), name.size() - stem.size() - 4);
    return !digits.empty() && digits.size() <= 10 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A save cut off without a word (SIGKILL, a lost power) leaves its temporary
// file: the next save of that file removes those of this user that no save
// has touched for a minute. A folder is listed once in a run (a command may
// save thousands of pilots in one), its candidates kept for the saves after.
void removeStaleTemporaries(const FileSystem& fs, const std::string& target) {
    static std::map<std::string, std::vector<std::string>> candidates;
    const std::string dir = dirPrefix(target);
    auto [at, listed] = candidates.try_emplace(dir);
    if (listed)
        at->second = listEntries(dir, [](const std::string& name) {
            return name.size() > 6 && name.front() == '.' && name.ends_with(".tmp");
        });
    const std::string stem = tempStem(target);
    const auto now = std::chrono::system_clock::now();
    for (const std::string& name : at->second) {
        if (!isTempOf(name, stem)) continue;
        const std::string path = dir + name;
        struct stat st;
        if (sys::lstat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != sys::effectiveUser())
            continue;
        const auto age = now - std::chrono::system_clock::from_time_t(st.st_mtime);
        if (age > std::chrono::minutes(1)) fs.unlink(path);
    }
}

// A new, empty file beside target that no one else uses, created with mode.
int createTempBeside(const FileSystem& fs, const std::string& target, std::string& tempName,
                     FileMode mode) {
    std::random_device rd;
    const std::string stem = dirPrefix(target) + tempStem(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = stem + std::to_string(rd() % 1000000000u) + ".tmp";
        const int fd = fs.open(tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a rename in the folder durable; a failure here cannot undo the
// save, so it is not reported.
void syncFolder(const FileSystem& fs, const std::string& dir) {
    const int fd = fs.open(dir.empty() ? "." : dir, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return;
    static_cast<void>(fs.fsync(fd));
    fs.close(fd);
}

void syncDirectoryOf(const FileSystem& fs, const std::string& target) {
    syncFolder(fs, dirPrefix(target));
}

// The old file's owner and group on the new one where this user may set
// them: both as root, else the group when the user belongs to it. A refusal
// leaves the new file to whoever saved it, as any newly written file is.
void keepOwner(const FileSystem& fs, int fd, const struct stat& old) {
    const auto owner = static_cast<UserId>(old.st_uid);
    const auto group = static_cast<GroupId>(old.st_gid);
    if (fs.fchown(fd, owner, group) == 0) return;
    const int groupKept = fs.fchown(fd, static_cast<UserId>(-1), group);
    static_cast<void>(groupKept);
}

// The set-user-id and set-group-id bits run a program with the rights of
// the file's owner and group: each stays only where the new file has the old
// one's. The sticky bit and the permission bits always stay.
FileMode modeForNewOwner(const FileSystem& fs, int fd, const struct stat& old) {
    FileMode mode = old.st_mode & 07777;
    struct stat now;
    if (fs.fstat(fd, &now) != 0) return mode & ~FileMode(S_ISUID | S_ISGID);
    if (now.st_uid != old.st_uid) mode &= ~FileMode(S_ISUID);
    if (now.st_gid != old.st_gid) mode &= ~FileMode(S_ISGID);
    return mode;
}

// Writes bytes to the temporary file and makes them durable, then gives it
// the old file's owner and mode (where given) or the mode given; the owner
// goes before the mode, since a change of owner clears the set-id bits.
IoStatus flushTemp(const FileSystem& fs, OpenFile& file, const struct stat* old,
                   std::optional<FileMode> mode) {
    if (fs.fsync(file.fd()) != 0) return IoStatus::fromErrno(errno);
    if (old) {
        keepOwner(fs, file.fd(), *old);
        mode = modeForNewOwner(fs, file.fd(), *old);
    }
    if (mode && fs.fchmod(file.fd(), *mode) != 0) return IoStatus::fromErrno(errno);
    if (fs.close(file.release()) != 0) return IoStatus::fromErrno(errno);
    return IoStatus::success();
}

IoStatus fillTemp(const FileSystem& fs, OpenFile& file, std::span<const std::uint8_t> bytes,
                  const struct stat* old, std::optional<FileMode> mode) {
    if (auto st = writeAll(fs, file.fd(), bytes); !st.ok()) return st;
    return flushTemp(fs, file, old, mode);
}

// Writes bytes over the content of the existing file path, in place.
IoStatus overwrite(const FileSystem& fs, const std::string& path,
                   std::span<const std::uint8_t> bytes) {
    OpenFile file(fs, fs.open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC, 0));
    if (file.fd() < 0) return IoStatus::fromErrno(errno);
    if (auto st = writeAll(fs, file.fd(), bytes); !st.ok()) return st;
    if (fs.ftruncate(file.fd(), static_cast<FileOffset>(bytes.size())) != 0 ||
        fs.fsync(file.fd()) != 0)
        return IoStatus::fromErrno(errno);
    if (fs.close(file.release()) != 0) return IoStatus::fromErrno(errno);
    return IoStatus::success();
}

int publishNoReplace(const FileSystem& fs, const std::string& tempName, const std::string& target);

// A name beside target for one version of it: target + ending, else with a
// number, the first that publish can take without replacing anything.
template <typename Publish>
std::optional<std::string> keepBeside(const std::string& target, const std::string& ending,
                                      Publish publish) {
    for (int n = 0; n < 100; ++n) {
        std::string name = target + ending + (n ? "." + std::to_string(n) : "");
        if (publish(name)) return name;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Written in place, the file keeps its inode, owner and group: the way for a
// file with other hard links (a rename would split it from them) and for one
// whose owner a rename would change. The new bytes are already complete in
// tempName; a failed write in place puts the old bytes back. Where even that
// fails, the file is damaged, and both versions are kept beside it under
// names the reason gives.
IoStatus writeInPlace(const FileSystem& fs, const std::string& tempName, const std::string& target,
                      const struct stat& old, std::span<const std::uint8_t> bytes) {
    const ReadResult before = readExact(target, static_cast<std::size_t>(old.st_size), fs);
    if (!before.ok()) {
        fs.unlink(tempName);
        return before.status;
    }
    IoStatus st = overwrite(fs, target, bytes);
    if (st.ok() || overwrite(fs, target, before.bytes).ok()) {
        fs.unlink(tempName);
        return st;
    }
    const auto fresh = keepBeside(target, ".new", [&](const std::string& name) {
        return publishNoReplace(fs, tempName, name) == 0;
    });
    const auto kept = keepBeside(target, ".old", [&](const std::string& name) {
        const IoStatus w = writeNewFile(name, before.bytes, old.st_mode & 0666, fs);
        errno = w.error;
        return w.ok();
    });
    st.reason += "; " + baseName(target) + " is damaged: its new content is in " +
                 baseName(fresh.value_or(tempName)) + ", " +
                 (kept ? "its old content in " + baseName(*kept)
                       : std::string("its old content could not be kept"));
    return st;
}

// Creating the temporary file fails where the folder refuses new entries;
// the reason says so, since the file itself may well be writable.
IoStatus createFailure(int err) {
    IoStatus st = IoStatus::fromErrno(err);
    if (err == EACCES || err == EPERM || err == EROFS)
        st.reason = "the folder does not allow new files (" + st.reason + ")";
    return st;
}

// The temporary file takes the name target unless an entry holds it. Where
// the file system has no such rename, a hard link does the same; the
// temporary name is then dropped (a failure there leaves only a stray link
// to the published file, which is not worth failing the write for).
int publishNoReplace(const FileSystem& fs, const std::string& tempName, const std::string& target) {
    if (fs.renameNoReplace(tempName, target) == 0) return 0;
    if (errno != ENOSYS && errno != EINVAL && errno != ENOTSUP && errno != EOPNOTSUPP) return -1;
    if (fs.link(tempName, target) != 0) return -1;
    fs.unlink(tempName);
    return 0;
}

// After the step that gives the new file its name: a failure removes the
// temporary file, a success makes the new name durable.
IoStatus settle(const FileSystem& fs, OpenFile& file, const std::string& tempName,
                const std::string& target, IoStatus st, FolderSyncs* later = nullptr) {
    if (!st.ok()) {
        if (file.fd() >= 0) fs.close(file.release());
        fs.unlink(tempName);
        return st;
    }
    if (later)
        later->add(target);
    else
        syncDirectoryOf(fs, target);
    return st;
}

}  // namespace

std::string storedName(const std::string& path) {
#ifdef _WIN32
    const std::size_t root = rootLength(path, kHostPathStyle);
    std::string stored = path.substr(0, root);
    bool found = true;
    for (std::size_t start = root; start < path.size();) {
        std::size_t end = start;
        while (end < path.size() && !isPathSeparator(path[end], kHostPathStyle)) ++end;
        std::string part = path.substr(start, end - start);
        if (found && !part.empty() && part != "." && part != ".." && !hasWildcards(part)) {
            if (auto name = sys::storedEntryName(stored + part))
                part = std::move(*name);
            else
                found = false;
        }
        stored += part;
        if (end < path.size()) stored += path[end];
        start = end + 1;
    }
    return stored;
#else
    return path;
#endif
}

std::string resolveCaseInsensitive(const std::string& path) {
#ifdef _WIN32
    // Windows finds a name in any case itself.
    return storedName(path);
#else
    if (path.empty() || entryExists(path)) return path;
    const std::size_t root = rootLength(path, kHostPathStyle);
    const auto parts = splitComponents(path.substr(root));
    std::string resolved = path.substr(0, root);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string asTyped = joinPath(resolved, parts[i]);
        if (parts[i] == "." || parts[i] == ".." || entryExists(asTyped)) {
            resolved = asTyped;
            continue;
        }
        const auto match = entryIgnoringCase(resolved, parts[i]);
        if (!match) {
            // Nothing of that name here: the rest is kept as typed.
            for (std::size_t k = i; k < parts.size(); ++k) resolved = joinPath(resolved, parts[k]);
            break;
        }
        resolved = joinPath(resolved, *match);
    }
    if (isPathSeparator(path.back(), kHostPathStyle) &&
        (resolved.empty() || !isPathSeparator(resolved.back(), kHostPathStyle)))
        resolved += path.back();
    return resolved;
#endif
}

bool dosExists(const std::string& path) {
    const std::string last = baseName(path);
    if (!hasWildcards(last)) return !path.empty() && entryExists(resolveCaseInsensitive(path));
    const std::string dir = resolveCaseInsensitive(dirPrefix(path));
    return !listEntries(dir, [&](const std::string& entry) {
                return wildcardMatch(last, entry);
            }).empty();
}

namespace {

// The size of an open file; a directory is refused, as only a read-only
// open gets this far with one.
SizeResult sizeOf(const FileSystem& fs, int fd) {
    struct stat st;
    if (fs.fstat(fd, &st) != 0) return {IoStatus::fromErrno(errno)};
    if (S_ISDIR(st.st_mode)) return {IoStatus::fromErrno(EISDIR)};
    return {IoStatus::success(), static_cast<std::int64_t>(st.st_size)};
}

ReadResult readAll(const FileSystem& fs, int fd, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const ByteCount n = fs.read(fd, bytes.data() + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {IoStatus::fromErrno(errno), {}};
        }
        if (n == 0) return {IoStatus{EIO, "Unexpected end of file"}, {}};
        done += static_cast<std::size_t>(n);
    }
    return {IoStatus::success(), std::move(bytes)};
}

SizeResult sizeWhenOpened(const std::string& path, int access, const FileSystem& fs) {
    OpenFile file(fs, fs.open(path, access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0));
    if (file.fd() < 0) return {IoStatus::fromErrno(errno)};
    return sizeOf(fs, file.fd());
}

}  // namespace

SizeResult fileSizeForUpdate(const std::string& path, const FileSystem& fs) {
    return sizeWhenOpened(path, O_RDWR, fs);
}

SizeResult fileSizeForReading(const std::string& path, const FileSystem& fs) {
    return sizeWhenOpened(path, O_RDONLY, fs);
}

ReadResult readExact(const std::string& path, std::size_t size, const FileSystem& fs) {
    OpenFile file(fs, fs.open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC, 0));
    if (file.fd() < 0) return {IoStatus::fromErrno(errno), {}};
    return readAll(fs, file.fd(), size);
}

// Opened without waiting (a FIFO), which reads of a file of that size, a
// regular one, never notice.
SizedRead readIfSized(const std::string& path, std::size_t size, bool forUpdate,
                      const FileSystem& fs) {
    const int access = forUpdate ? O_RDWR : O_RDONLY;
    OpenFile file(fs, fs.open(path, access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0));
    if (file.fd() < 0) return {{IoStatus::fromErrno(errno)}, {}};
    SizedRead r{sizeOf(fs, file.fd()), {}};
    if (r.opened.ok() && r.opened.size == static_cast<std::int64_t>(size))
        r.read = readAll(fs, file.fd(), size);
    return r;
}

namespace {

// True when the new file has the old one's owner and group: a rename then
// leaves the file to whom it belonged.
bool ownerKept(const std::string& tempName, const struct stat& old) {
    struct stat now;
    return sys::stat(tempName, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// True when path holds exactly bytes, or holds nothing (it is gone). Where
// it holds them and `keep` is given, the file stays open in *keep.
bool stillHolds(const FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes,
                int* keep) {
    OpenFile file(fs, fs.open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC, 0));
    if (file.fd() < 0) return errno == ENOENT;
    // One byte more than expected tells a longer file.
    std::vector<std::uint8_t> held(bytes.size() + 1);
    std::size_t done = 0;
    while (done < held.size()) {
        const ByteCount n = fs.read(file.fd(), held.data() + done, held.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool same = done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
    if (same && keep) *keep = file.release();
    return same;
}

// True when a rename moved the old file aside and could not put it back: its
// name is free.
bool leftAside(const std::string& tempName, const std::string& target) {
    return !entryExists(target) && entryExists(asideName(tempName));
}

// Both versions stay where they are, and the reason tells where.
IoStatus keptAside(const std::string& tempName, const std::string& target, int err) {
    IoStatus st = IoStatus::fromErrno(err);
    st.reason += "; " + baseName(target) + " could not be put back: its old content is in " +
                 baseName(asideName(tempName)) + ", its new content in " + baseName(tempName);
    return st;
}

}  // namespace

PendingReplace beginReplace(const std::string& path, std::span<const std::uint8_t> bytes,
                            const std::span<const std::uint8_t>* readAs, const FileSystem& fs) {
    PendingReplace p(fs);
    p.bytes_.assign(bytes.begin(), bytes.end());
    if (readAs) p.readAs_.emplace(readAs->begin(), readAs->end());
    const auto refuse = [&p](IoStatus st) {
        p.status_ = std::move(st);
        return std::move(p);
    };
    if (auto st = followLinks(path, p.target_); !st.ok()) return refuse(st);
    if (auto st = sys::nameRefusal(p.target_); !st.ok()) return refuse(st);
    p.old_ = std::make_unique<struct stat>();
    p.hadOld_ = sys::stat(p.target_, p.old_.get()) == 0;
    if (p.hadOld_) {
        if (S_ISDIR(p.old_->st_mode)) return refuse(IoStatus::fromErrno(EISDIR));
        // A device or pipe would be replaced by a plain file, not written.
        if (!S_ISREG(p.old_->st_mode)) return refuse(IoStatus{EINVAL, "it is not a regular file"});
        if (sys::writable(p.target_) != 0) return refuse(IoStatus::fromErrno(errno));
    }
    // The new bytes are the owner's alone until the old file's mode is given
    // to them; a new file gets the usual mode less the umask.
    removeStaleTemporaries(fs, p.target_);
    p.fd_ = createTempBeside(fs, p.target_, p.tempName_, p.hadOld_ ? 0600 : 0666);
    if (p.fd_ < 0) {
        p.tempName_.clear();
        return refuse(createFailure(errno));
    }
    p.status_ = writeAll(fs, p.fd_, p.bytes_);
    if (p.status_.ok()) static_cast<void>(fs.startWriteback(p.fd_));
    return p;
}

// The new file is closed here whatever the outcome; a failed one is removed
// at finish.
IoStatus flush(PendingReplace& p) {
    if (p.tempName_.empty() || p.flushed_ || !p.status_.ok()) return p.status_;
    p.flushed_ = true;
    OpenFile file(*p.fs_, std::exchange(p.fd_, -1));
    p.status_ = flushTemp(*p.fs_, file, p.hadOld_ ? p.old_.get() : nullptr, std::nullopt);
    return p.status_;
}

IoStatus finish(PendingReplace& p, FolderSyncs* later) {
    const FileSystem& fs = *p.fs_;
    if (p.tempName_.empty()) return p.status_;  // refused before a new file was made
    flush(p);
    const std::string tempName = std::exchange(p.tempName_, std::string());
    const std::string& target = p.target_;
    const struct stat& old = *p.old_;
    const bool hadOld = p.hadOld_;
    const std::span<const std::uint8_t> bytes = p.bytes_;
    OpenFile file(fs, std::exchange(p.fd_, -1));

    IoStatus st = p.status_;
    // The old file is held from its check until the pending replace goes:
    // its last close frees its blocks, which a disk that trims them waits
    // for, and a batch can let go of many side by side.
    int* held = sys::kReplacesOpenFiles ? &p.heldOld_ : nullptr;
    if (st.ok() && p.readAs_ && !stillHolds(fs, target, *p.readAs_, held))
        st = IoStatus{kChangedMeanwhile, "it was changed by another program since it was read"};
    if (st.ok() && hadOld && (old.st_nlink > 1 || !ownerKept(tempName, old)))
        return writeInPlace(fs, tempName, target, old, bytes);
    if (st.ok() && fs.rename(tempName, target) != 0) {
        const int err = errno;
        if (hadOld && leftAside(tempName, target)) return keptAside(tempName, target, err);
        // A sticky folder lets only the file's owner replace it; the file
        // itself may still be written.
        if (hadOld && (err == EPERM || err == EACCES))
            return writeInPlace(fs, tempName, target, old, bytes);
        st = IoStatus::fromErrno(err);
    }
    return settle(fs, file, tempName, target, st, later);
}

namespace {

IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes,
                 const std::span<const std::uint8_t>* readAs, const FileSystem& fs,
                 FolderSyncs* later) {
    PendingReplace p = beginReplace(path, bytes, readAs, fs);
    return finish(p, later);
}

}  // namespace

IoStatus writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                         const FileSystem& fs, FolderSyncs* later) {
    return replace(path, bytes, nullptr, fs, later);
}

IoStatus writeFileAtomicOver(const std::string& path, std::span<const std::uint8_t> bytes,
                             std::span<const std::uint8_t> readAs, const FileSystem& fs,
                             FolderSyncs* later) {
    return replace(path, bytes, &readAs, fs, later);
}

PendingReplace beginReplaceOver(const std::string& path, std::span<const std::uint8_t> bytes,
                                std::span<const std::uint8_t> readAs, const FileSystem& fs) {
    return beginReplace(path, bytes, &readAs, fs);
}

IoStatus flushReplace(PendingReplace& pending) {
    return flush(pending);
}

IoStatus finishReplace(PendingReplace& pending, FolderSyncs* later) {
    return finish(pending, later);
}

PendingReplace::PendingReplace(const FileSystem& fs) : fs_(&fs) {}

PendingReplace::PendingReplace(PendingReplace&& other) noexcept
    : fs_(other.fs_),
      target_(std::move(other.target_)),
      tempName_(std::exchange(other.tempName_, std::string())),
      old_(std::move(other.old_)),
      hadOld_(other.hadOld_),
      flushed_(other.flushed_),
      fd_(std::exchange(other.fd_, -1)),
      heldOld_(std::exchange(other.heldOld_, -1)),
      bytes_(std::move(other.bytes_)),
      readAs_(std::move(other.readAs_)),
      status_(std::move(other.status_)) {}

// One never finished (a batch that stopped) leaves nothing behind.
PendingReplace::~PendingReplace() {
    if (fd_ >= 0) fs_->close(fd_);
    if (heldOld_ >= 0) fs_->close(heldOld_);
    if (!tempName_.empty()) fs_->unlink(tempName_);
}

void FolderSyncs::add(const std::string& path) {
    std::string folder = dirPrefix(path);
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(std::move(folder));
}

void FolderSyncs::sync() {
    for (const std::string& folder : folders_) syncFolder(fs_, folder);
    folders_.clear();
}

namespace {

// A file system without hard links says so with one of these.
bool noHardLinks(int err) {
    return err == EPERM || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP;
}

// The new file made under its own name, which it takes only while no entry
// holds it. Not complete or not at all as through a temporary name, but it
// still never replaces a file; a failed write removes what it made.
IoStatus createExclusive(const FileSystem& fs, const std::string& path,
                         std::span<const std::uint8_t> bytes, FileMode mode) {
    OpenFile file(fs, fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
    if (file.fd() < 0) return IoStatus::fromErrno(errno);
    IoStatus st = fillTemp(fs, file, bytes, nullptr, mode);
    if (!st.ok()) {
        if (file.fd() >= 0) fs.close(file.release());
        fs.unlink(path);
        return st;
    }
    syncDirectoryOf(fs, path);
    return st;
}

}  // namespace

IoStatus writeNewFile(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode,
                      const FileSystem& fs) {
    if (auto st = sys::nameRefusal(path); !st.ok()) return st;
    // Hidden from everyone else until it has its mode, as a save's bytes are.
    std::string tempName;
    OpenFile file(fs, createTempBeside(fs, path, tempName, 0600));
    if (file.fd() < 0) return createFailure(errno);
    IoStatus st = fillTemp(fs, file, bytes, nullptr, mode & 0777);
    if (st.ok() && publishNoReplace(fs, tempName, path) != 0) {
        st = IoStatus::fromErrno(errno);
        if (noHardLinks(st.error)) {
            fs.unlink(tempName);
            return createExclusive(fs, path, bytes, mode & 0777);
        }
    }
    return settle(fs, file, tempName, path, st);
}

}  // namespace platform
