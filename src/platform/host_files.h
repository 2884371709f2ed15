// Host file services for the file operations of the editor: DOS-style
// case-insensitive names and existence tests, whole-block reads, and saves
// that replace a file atomically so that a failure never loses the old one.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_types.h"
#include "platform/wildcard.h"

// The host's file status, as fstat fills it.
struct stat;

namespace platform {

// Outcome of a file operation: error is an errno value (0 = success) and
// reason its text as strerror gives it.
struct IoStatus {
    int error = 0;
    std::string reason;

    bool ok() const { return error == 0; }
    static IoStatus success() { return {}; }
    static IoStatus fromErrno(int err);
};

// The system calls behind the file services. Each returns what the call of
// the same name returns and sets errno the same way, so a test can put a
// failing call (a full disk, a failed rename) in place of the real one.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual int open(const std::string& path, int flags, FileMode mode) const;
    virtual ByteCount read(int fd, void* buf, std::size_t n) const;
    virtual ByteCount write(int fd, const void* buf, std::size_t n) const;
    virtual int fstat(int fd, struct stat* st) const;
    virtual int fsync(int fd) const;
    // Starts writing the file's new bytes to disk without waiting for them:
    // a later fsync then finds them on their way. Only a hint; it makes
    // nothing durable, and where the host has no such call it does nothing.
    virtual int startWriteback(int fd) const;
    virtual int fchmod(int fd, FileMode mode) const;
    virtual int fchown(int fd, UserId owner, GroupId group) const;
    virtual int ftruncate(int fd, FileOffset length) const;
    virtual int close(int fd) const;
    // Over an existing file, Windows' rename gives the new file the old one's
    // attributes and security, and moves the old file to asideName(from)
    // while the new one takes its name: where the old one cannot be put back
    // from there, to is left free and the old file stays aside.
    virtual int rename(const std::string& from, const std::string& to) const;
    virtual int unlink(const std::string& path) const;
    virtual int link(const std::string& from, const std::string& to) const;
    // rename that fails with EEXIST rather than replace an entry at to;
    // ENOSYS where the system has no such call.
    virtual int renameNoReplace(const std::string& from, const std::string& to) const;
};

// The real calls.
const FileSystem& hostFileSystem();

// Where a rename over an existing file may put the old one for a moment: a
// name beside the new file's, taken from it.
std::string asideName(const std::string& from);

// The existing entry that path names when ASCII case is ignored: path itself
// when it exists as typed, else each component that does not exist as typed
// is replaced by the entry of its directory that matches it ignoring case
// (the first in byte order when several do). From the first component that
// matches nothing on, the rest is kept as typed (a file yet to be created
// in an existing directory).
std::string resolveCaseInsensitive(const std::string& path);

// The name of the entry that path opens, as its folder holds it: path itself
// where names are kept as typed; on Windows, whose names ignore case, each
// component that exists takes the case its folder gives it (the rest, from
// the first that does not, stays as typed, separators too).
std::string storedName(const std::string& path);

// The DOS existence test: true when an entry of any kind (file, directory,
// link) matches path ignoring case. The last component may hold the
// wildcards * and ?; such a name exists when any entry of its directory
// matches it ("*.*" matches every entry).
bool dosExists(const std::string& path);

struct SizeResult {
    IoStatus status;
    std::int64_t size = -1;
    bool ok() const { return status.ok(); }
};

// Opens path for reading and writing (as a DOS program opens a data file),
// and reports its size. Fails, with the reason, when it cannot be opened so:
// a directory, a read-only file, a missing one.
SizeResult fileSizeForUpdate(const std::string& path, const FileSystem& fs = hostFileSystem());

// The same for a file that is only read: it needs to be readable, not
// writable. A directory is refused (EISDIR) here too.
SizeResult fileSizeForReading(const std::string& path, const FileSystem& fs = hostFileSystem());

struct ReadResult {
    IoStatus status;
    std::vector<std::uint8_t> bytes;  // exactly the size asked for when ok()
    bool ok() const { return status.ok(); }
};

// Reads the first size bytes of path. A file that ends before that fails
// with EIO and the reason "Unexpected end of file".
ReadResult readExact(const std::string& path, std::size_t size,
                     const FileSystem& fs = hostFileSystem());

// fileSizeFor... and readExact in one, with one open and one fstat: path
// opened for reading (and writing where forUpdate), its size, and, only when
// it holds exactly `size` bytes, those bytes. `opened` fails as the size
// functions do; `read` is left empty for a file of another size.
struct SizedRead {
    SizeResult opened;
    ReadResult read;
};
SizedRead readIfSized(const std::string& path, std::size_t size, bool forUpdate,
                      const FileSystem& fs = hostFileSystem());

// The folders whose new entries are still to be made durable. Saves given
// one leave the sync of their folder to it, and it syncs each folder once:
// at sync(), and at the latest when it goes. A failed sync cannot undo the
// saves, so, as for a single save, it is not reported.
class FolderSyncs {
  public:
    explicit FolderSyncs(const FileSystem& fs = hostFileSystem()) : fs_(fs) {}
    FolderSyncs(const FolderSyncs&) = delete;
    FolderSyncs& operator=(const FolderSyncs&) = delete;
    ~FolderSyncs() { sync(); }

    // The folder of path (the current one for a bare name).
    void add(const std::string& path);
    void sync();

  private:
    const FileSystem& fs_;
    std::vector<std::string> folders_;
};

// Replaces path with bytes, atomically: the bytes go to a new file in the
// same directory, are flushed to disk and given the old file's permission
// bits (and its owner and group where this user may set them), and the new
// file is then renamed over the old one. When path is a symbolic link, the
// file it points to is replaced and the link stays. A file with more than
// one hard link stays one file: once the new bytes are safely on disk beside
// it, they are written into it. An existing file that may not be written is
// refused (EACCES), as it would be when written in place; so is one that is
// not a regular file (EINVAL, "it is not a regular file"). A folder that
// does not let the new file be made says so in the reason. On any failure
// the old file is as it was and the new file is removed, except where the
// old file could not be put back: then the new bytes stay beside it (and
// the old ones where the rename had moved them aside) and the reason names
// where.
// With `later`, the folder's sync is left to it.
IoStatus writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                         const FileSystem& fs = hostFileSystem(), FolderSyncs* later = nullptr);

// The error of a replace refused because the file no longer holds what it
// was read as.
inline constexpr int kChangedMeanwhile = ECANCELED;

// writeFileAtomic that replaces only the content it was read as: once the
// new bytes are safely beside it, just before they take its place, the file
// is read again; when it holds anything but readAs (another program wrote
// it), nothing is replaced and the result is kChangedMeanwhile. A file that
// is gone meanwhile holds nothing to lose and is written anew.
IoStatus writeFileAtomicOver(const std::string& path, std::span<const std::uint8_t> bytes,
                             std::span<const std::uint8_t> readAs,
                             const FileSystem& fs = hostFileSystem(), FolderSyncs* later = nullptr);

// writeFileAtomicOver in steps, for a batch: begin follows the links,
// checks the old file and writes the new bytes beside it, their way to the
// disk started but not waited for; flush makes them durable (and gives them
// the old file's owner and mode); finish flushes them where that is still to
// do, re-checks the old file and puts them in its place, as
// writeFileAtomicOver does. A batch that begins several before flushing
// any, and flushes all before it finishes any, lets one commit of the disk
// carry all their bytes, and no rename waits behind a flush. One that is
// never finished removes its new file. Where the host lets a rename replace
// an open file, the old file stays open from its check until the pending
// replace goes (its last close frees its blocks): a batch that lets go of
// many at once does not wait for each in turn.
class PendingReplace {
  public:
    PendingReplace(PendingReplace&& other) noexcept;
    PendingReplace& operator=(PendingReplace&&) = delete;
    PendingReplace(const PendingReplace&) = delete;
    PendingReplace& operator=(const PendingReplace&) = delete;
    ~PendingReplace();

  private:
    explicit PendingReplace(const FileSystem& fs);
    friend PendingReplace beginReplace(const std::string&, std::span<const std::uint8_t>,
                                       const std::span<const std::uint8_t>*, const FileSystem&);
    friend IoStatus flush(PendingReplace&);
    friend IoStatus finish(PendingReplace&, FolderSyncs*);

    const FileSystem* fs_;
    std::string target_, tempName_;     // tempName_ empty once finished or never made
    std::unique_ptr<struct stat> old_;  // where hadOld_
    bool hadOld_ = false;
    bool flushed_ = false;
    int fd_ = -1;
    int heldOld_ = -1;  // the old file, held open once checked
    std::vector<std::uint8_t> bytes_;
    std::optional<std::vector<std::uint8_t>> readAs_;
    IoStatus status_;
};

PendingReplace beginReplaceOver(const std::string& path, std::span<const std::uint8_t> bytes,
                                std::span<const std::uint8_t> readAs,
                                const FileSystem& fs = hostFileSystem());
IoStatus flushReplace(PendingReplace& pending);
IoStatus finishReplace(PendingReplace& pending, FolderSyncs* later = nullptr);

// Makes path a new file holding bytes, complete or not at all: the bytes go
// to a new file in the same directory that only this user may read, are
// flushed to disk and given the permission bits of mode (its rwx bits, the
// umask aside), and the file then takes the name without replacing anything
// (a rename that refuses to replace, else a hard link, else, where the file
// system has neither, an exclusive create of the name). An entry of any kind
// at path, even one made while the bytes were written, is left alone and the
// result is EEXIST. On any failure nothing new is left in the directory.
IoStatus writeNewFile(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode,
                      const FileSystem& fs = hostFileSystem());

}  // namespace platform
