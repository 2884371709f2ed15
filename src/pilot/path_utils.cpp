/*
 * Splits file names into directory, name and extension, and finds pilot files on disk without
 * regard to case. The splitting works on text alone and takes its separator and drive rules from a
 * PathStyle; the forms without one pass the host's style. NormalizePilotName joins both halves: it
 * makes a name absolute, swaps its extension, then looks for the file in one or two directories.
 */
#include "pilot/path_utils.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/directory.h"
#include "platform/file_status.h"
#include "platform/host_files.h"

using namespace platform;

namespace pilot {

namespace {

// The three parts joined in order give the path back unchanged: dir keeps its separator and ext
// its dot.
struct SplitName {
    std::string dir, name, ext;
};

SplitName splitName(const std::string& path, PathStyle style) {
    // A dot before nameStart belongs to a directory, so "a.b/pilot" has no extension.
    // "a.b/pilot.one.plt" splits into "a.b/", "pilot.one" and ".plt".
    const std::size_t nameStart = directoryPrefix(path, style).size();
    const auto dot = path.rfind('.');
    const std::size_t extStart = (dot == std::string::npos || dot < nameStart) ? path.size() : dot;
    return {path.substr(0, nameStart), path.substr(nameStart, extStart - nameStart),
            path.substr(extStart)};
}

// The entry for path ignoring case when it exists and is not a directory.
std::optional<std::string> existingFile(const std::string& path) {
    const std::string resolved = platform::resolveCaseInsensitive(path);
    if (!permissionBits(resolved) || isDirectory(resolved)) return std::nullopt;
    return resolved;
}

std::string withSlash(std::string dir) {
    // The empty test must come first, as back() on an empty string is undefined.
    if (dir.empty() || !isPathSeparator(dir.back(), kHostPathStyle))
        dir += preferredSeparator(kHostPathStyle);
    return dir;
}

// The name made absolute, "." and ".." resolved by name.
std::string expandedName(const std::string& name, std::error_code& ec) {
#ifdef _WIN32
    // This branch reports no failure, so the caller's check of ec passes.
    ec.clear();
    return platform::absolutePath(name, currentDirectory());
#else
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::filesystem::path full(name);
    // When the current directory cannot be read, a relative name stays relative and ec tells the
    // caller.
    if (full.is_relative() && !ec) full = cwd / full;
    // Works on the text without asking the disk, so ".." after a symbolic link removes the link's
    // name and does not follow it.
    return full.lexically_normal().string();
#endif
}

}  // namespace

bool FileExists(const std::string& name) {
    return platform::dosExists(name);
}

std::int64_t GetFileSize(const std::string& name) {
    const auto result = platform::fileSizeForUpdate(platform::resolveCaseInsensitive(name));
    // -1 keeps a failure apart from an empty file, whose size is 0.
    return result.ok() ? result.size : -1;
}

std::string PathPart(const std::string& name, PathPartKind kind) {
    return PathPart(name, kind, kHostPathStyle);
}

std::string PathPart(const std::string& name, PathPartKind kind, PathStyle style) {
    SplitName parts = splitName(name, style);
    switch (kind) {
        case PathPartKind::Directory:
            return parts.dir;
        case PathPartKind::Name:
            return parts.name;
        case PathPartKind::Extension:
            return parts.ext;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string DriveLetter(const std::string& name) {
    return DriveLetter(name, kHostPathStyle);
}

std::string DriveLetter(const std::string& name, PathStyle style) {
    const std::string dir = PathPart(name, PathPartKind::Directory, style);
    // The size test guards dir[1]; a relative directory such as "games\" has no colon there and
    // gives an empty result.
    if (style == PathStyle::Posix || dir.size() < 2 || dir[1] != ':') return {};
    return UpperCase(dir.substr(0, 1));
}

std::string DirWithoutDrive(const std::string& name) {
    return DirWithoutDrive(name, kHostPathStyle);
}

std::string DirWithoutDrive(const std::string& name, PathStyle style) {
    std::string dir = PathPart(name, PathPartKind::Directory, style);
    if (style == PathStyle::Windows && dir.size() >= 2 && dir[1] == ':') dir.erase(0, 2);
    // "C:\games\x.plt" gives "\games\" and then "\games". For "C:\x.plt" the lone "\" is kept,
    // because without it the root would look like no directory at all.
    if (dir.size() > 1 && isPathSeparator(dir.back(), style)) dir.pop_back();
    return dir;
}

std::string NamePart(const std::string& name) {
    return PathPart(name, PathPartKind::Name);
}

std::string UpperCase(const std::string& text) {
    std::string out = text;
    // Plain ASCII arithmetic, independent of the locale, so the bytes of multi-byte characters are
    // left alone.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void NormalizePilotName(std::string& name, bool openDialog) {
    std::error_code ec;
    const std::string expanded = expandedName(name, ec);

    // Just the last extension goes: "bob.old" and "bob" both become "bob.PLT", while "my.bob.plt"
    // becomes "my.bob.PLT". The lookup ignores case, so an existing "bob.plt" is found and name
    // takes the spelling on disk.
    const std::string candidate = NamePart(expanded) + ".PLT";
    const std::string inChosen = withSlash(PathPart(expanded, PathPartKind::Directory)) + candidate;
    if (auto found = existingFile(inChosen)) {
        name = *found;
        return;
    }
    // Skipped when expandedName failed to read the current directory. The chosen directory was
    // tried first, so a file there wins over one of the same name here.
    if (openDialog && !ec) {
        if (auto found = existingFile(withSlash(currentDirectory()) + candidate)) {
            name = *found;
            return;
        }
    }
    // Not found: the name stands in the chosen directory (its directories
    // as they exist, ignoring case).
    name = platform::resolveCaseInsensitive(inChosen);
}

}  // namespace pilot
