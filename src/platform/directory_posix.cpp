#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/directory.h"

namespace platform {

namespace {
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
