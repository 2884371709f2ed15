#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/directory.h"

namespace platform {

namespace {
// Fewer bytes than a folder takes for a short name on the usual file systems.
constexpr std::size_t kBytesPerName = 24;
constexpr std::size_t kMostReserved = std::size_t(1) << 24;

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
}  // namespace

DirListing DirectoryReader::list(const std::string& path) const {
    DirListing out;
    std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
    if (!dir) {
        out.status = IoStatus::fromErrno(errno);
        return out;
    }
    // A big folder's size in bytes tells roughly how many names it holds (a
    // few dozen bytes each): room for them at once, instead of the list
    // growing by copies, each twice the last, while the one before is kept.
    if (struct stat st; fstat(dirfd(dir.get()), &st) == 0 && st.st_size > 0)
        out.entries.reserve(std::min(std::size_t(st.st_size) / kBytesPerName, kMostReserved));
    for (;;) {
        errno = 0;
        const dirent* e = readdir(dir.get());
        if (!e) {
            if (errno != 0) out.status = IoStatus::fromErrno(errno);
            break;
        }
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool dirEntry = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)
            dirEntry = isDirectory(joinPath(path, name));
        out.entries.push_back({std::move(name), dirEntry});
    }
    return out;
}

std::string currentDirectory() {
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
        if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
        buf.resize(buf.size() * 2);
    }
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
