#include "platform/state_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string stateDirectory(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && *xdgStateHome == '/') return std::string(xdgStateHome) + "/talven";
    if (home && *home == '/') return std::string(home) + "/.local/state/talven";
    return "";
}

std::string stateDirectory() {
    return stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::vector<std::string> stateDirectories(const char* xdgStateHome, const char* home) {
    std::vector<std::string> dirs;
    for (const std::string& dir :
         {stateDirectory(xdgStateHome, nullptr), stateDirectory(nullptr, home)})
        if (!dir.empty() && (dirs.empty() || dirs.front() != dir)) dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> stateDirectories() {
    return stateDirectories(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

IoStatus makePrivateDirectories(const std::string& path) {
    if (path.empty()) return IoStatus::fromErrno(ENOENT);
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return IoStatus::fromErrno(errno);
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return IoStatus::fromErrno(errno);
    if (!S_ISDIR(st.st_mode)) return IoStatus::fromErrno(ENOTDIR);
    // Another user could read, replace or remove what is kept there.
    if (st.st_uid != ::geteuid()) return IoStatus{EPERM, "the folder belongs to another user"};
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return IoStatus{EPERM, "others may write in the folder"};
    return IoStatus::success();
}

}  // namespace platform
