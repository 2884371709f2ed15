/*
 * Works out the folder for the program's own files and creates it for this user. The overloads
 * that take strings hold the rules, while those without arguments read the environment and pass it
 * on, so the rules can be tried with any values. An empty string stands for "no usable folder",
 * and makePrivateDirectories answers it with ENOENT.
 */
#include "platform/state_directory.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

#include "platform/host_path.h"
#include "platform/sys_files.h"
#ifdef _WIN32
#include "platform/windows_text.h"
#endif

namespace platform {

std::string stateDirectory(const char* xdgStateHome, const char* home) {
    if (xdgStateHome && *xdgStateHome == '/') return std::string(xdgStateHome) + "/talven";
    if (home && *home == '/') return std::string(home) + "/.local/state/talven";
    return "";
}

std::string windowsStateDirectory(const char* localAppData) {
    if (!localAppData || !isAbsolutePath(localAppData, PathStyle::Windows)) return "";
    return joinPath(localAppData, "talven", PathStyle::Windows);
}

std::string stateDirectory() {
#ifdef _WIN32
    // In UTF-16: a profile's folder may be named outside the system's code page.
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    // The converted string is a temporary that lives until the whole expression ends, so its
    // c_str() stays valid during the call.
    return local ? windowsStateDirectory(windows_text::utf8(local).c_str()) : "";
#else
    return stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
#endif
}

std::vector<std::string> stateDirectories(const char* xdgStateHome, const char* home) {
    std::vector<std::string> dirs;
    // Each call passes null for the other variable, which keeps the fallback inside stateDirectory
    // from stepping in. With XDG_STATE_HOME=/home/u/.local/state and HOME=/home/u both give the
    // same folder, and it is listed once.
    for (const std::string& dir :
         {stateDirectory(xdgStateHome, nullptr), stateDirectory(nullptr, home)})
        if (!dir.empty() && (dirs.empty() || dirs.front() != dir)) dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> stateDirectories() {
#ifdef _WIN32
    std::vector<std::string> dirs;
    if (std::string dir = stateDirectory(); !dir.empty()) dirs.push_back(std::move(dir));
    return dirs;
#else
    return stateDirectories(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
#endif
}

IoStatus makePrivateDirectories(const std::string& path) {
    if (path.empty()) return IoStatus::fromErrno(ENOENT);
    // Each folder below the root, from the top down.
    const auto nextSeparator = [&](std::size_t from) {
        while (from < path.size() && !isPathSeparator(path[from], kHostPathStyle)) ++from;
        return from < path.size() ? from : std::string::npos;
    };
    const std::size_t root = rootLength(path, kHostPathStyle);
    // The search starts past the root, which is never created. "/home/u" is made as "/home", then,
    // when no separator is left, as the full path.
    for (std::size_t sep = nextSeparator(root > 1 ? root : 1);; sep = nextSeparator(sep + 1)) {
        const std::string part = path.substr(0, sep);
        // A folder already there is no failure. EEXIST also comes back for a plain file, which the
        // S_ISDIR test below catches when it is the last part.
        if (sys::makeDirectory(part, 0700) != 0 && errno != EEXIST)
            return IoStatus::fromErrno(errno);
        if (sep == std::string::npos) break;
    }
    struct stat st {};
    if (sys::stat(path, &st) != 0) return IoStatus::fromErrno(errno);
    if (!S_ISDIR(st.st_mode)) return IoStatus::fromErrno(ENOTDIR);
#ifndef _WIN32
    // Another user could read, replace or remove what is kept there. (On
    // Windows the folder lies in the user's own profile and has its rights.)
    if (st.st_uid != ::geteuid()) return IoStatus{EPERM, "the folder belongs to another user"};
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return IoStatus{EPERM, "others may write in the folder"};
#endif
    return IoStatus::success();
}

}  // namespace platform
