#include "pilot/path_utils.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/host_files.h"

using namespace platform;

namespace pilot {

namespace {

struct SplitName {
    std::string dir, name, ext;
};

SplitName splitName(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    const std::size_t extStart = (dot == std::string::npos || dot < nameStart) ? path.size() : dot;
    return {path.substr(0, nameStart), path.substr(nameStart, extStart - nameStart),
            path.substr(extStart)};
}

// The entry for path ignoring case when it exists and is not a directory.
std::optional<std::string> existingFile(const std::string& path) {
    const std::string resolved = platform::resolveCaseInsensitive(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    return resolved;
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

bool FileExists(const std::string& name) {
    return platform::dosExists(name);
}

std::int64_t GetFileSize(const std::string& name) {
    const auto result = platform::fileSizeForUpdate(platform::resolveCaseInsensitive(name));
    return result.ok() ? result.size : -1;
}

std::string PathPart(const std::string& name, PathPartKind kind) {
    SplitName parts = splitName(name);
    switch (kind) {
        case PathPartKind::Directory:
            return parts.dir;
        case PathPartKind::Name:
            return parts.name;
        case PathPartKind::Extension:
            return parts.ext;
    }
    return {};
}

std::string DriveLetter(const std::string&) {
    return {};
}

std::string DirWithoutDrive(const std::string& name) {
    std::string dir = PathPart(name, PathPartKind::Directory);
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string NamePart(const std::string& name) {
    return PathPart(name, PathPartKind::Name);
}

std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void NormalizePilotName(std::string& name, bool openDialog) {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::filesystem::path full(name);
    if (full.is_relative() && !ec) full = cwd / full;
    const std::string expanded = full.lexically_normal().string();

    const std::string candidate = NamePart(expanded) + ".PLT";
    const std::string inChosen = withSlash(PathPart(expanded, PathPartKind::Directory)) + candidate;
    if (auto found = existingFile(inChosen)) {
        name = *found;
        return;
    }
    if (openDialog && !ec) {
        if (auto found = existingFile(withSlash(cwd.string()) + candidate)) {
            name = *found;
            return;
        }
    }
    // Not found: the name stands in the chosen directory (its directories
    // as they exist, ignoring case).
    name = platform::resolveCaseInsensitive(inChosen);
}

}  // namespace pilot
