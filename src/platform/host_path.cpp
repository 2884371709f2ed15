/*
 * Splits a path's text into a root and components, and rebuilds it without asking the file system.
 * The root length is measured first, and the other steps rest on it: it decides whether a path is
 * absolute, where its components begin and how far its folder can be shortened. To make a path
 * absolute, the components of the base, where they apply, and then of the path go into one list,
 * which is joined behind a normalized root. The functions keep no state, and the list holds views
 * into the caller's strings until the join copies them.
 */
#include "platform/host_path.h"

#include <vector>

namespace platform {

namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "X:" at the start of path.
bool startsWithDrive(std::string_view path) {
    return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':';
}

// The end of the component that starts at from, and of the separator after it.
std::size_t afterComponent(std::string_view path, std::size_t from, PathStyle style) {
    while (from < path.size() && !isPathSeparator(path[from], style)) ++from;
    // Without a closing separator the result is path.size(), so a further call from there stays in
    // range and returns the same position.
    return from < path.size() ? from + 1 : from;
}

// "\\server\share\" at from: the length up to and including the separator
// after the share (or to the end).
std::size_t shareRootEnd(std::string_view path, std::size_t from, PathStyle style) {
    // The inner call passes the server, the outer one the share: for "\\server\share\x" from 2
    // they give 9 and then 15.
    return afterComponent(path, afterComponent(path, from, style), style);
}

std::size_t windowsRootLength(std::string_view path) {
    constexpr PathStyle w = PathStyle::Windows;
    // This has to come before the share test, which also matches two leading backslashes:
    // "\\?\UNC\server\share\" would otherwise end its root after "UNC\", at 8.
    if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\")) {
        const std::string_view rest = path.substr(4);
        if (rest.size() >= 4 && (rest.substr(0, 4) == "UNC\\" || rest.substr(0, 4) == "unc\\"))
            return shareRootEnd(path, 8, w);
        // The 4 characters of the prefix count too: "\\?\C:\" is 7 long, "\\?\C:" is 6.
        if (startsWithDrive(rest)) return rest.size() > 2 && isPathSeparator(rest[2], w) ? 7 : 6;
        return afterComponent(path, 4, w);
    }
    if (path.size() >= 2 && isPathSeparator(path[0], w) && isPathSeparator(path[1], w))
        return shareRootEnd(path, 2, w);
    if (startsWithDrive(path)) return path.size() > 2 && isPathSeparator(path[2], w) ? 3 : 2;
    if (!path.empty() && isPathSeparator(path[0], w)) return 1;
    return 0;
}

// Adds the components of p to parts: empty and "." dropped, ".." taking
// back the one before it.
void addComponents(std::vector<std::string_view>& parts, std::string_view p, PathStyle style) {
    std::size_t i = 0;
    // i may equal p.size(), where substr still gives an empty part that is dropped. This covers an
    // empty p and a trailing separator; the next i is past the end and stops the loop.
    while (i <= p.size()) {
        std::size_t j = i;
        while (j < p.size() && !isPathSeparator(p[j], style)) ++j;
        const std::string_view part = p.substr(i, j - i);
        if (part == "..") {
            // With nothing left to take back, ".." is ignored, which keeps the result from
            // climbing above the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
}

std::string joinComponents(std::string root, const std::vector<std::string_view>& parts, char sep) {
    bool first = true;
    for (auto part : parts) {
        // The first component needs a separator only if root does not bring one: "C:\" and "a"
        // give "C:\a", while the empty POSIX root and "a" give "/a".
        if (!first || root.empty() || root.back() != sep) root += sep;
        root += part;
        first = false;
    }
    return root;
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The root of a Windows path written with "\" and a drive's "C:" made "C:\".
std::string windowsRoot(std::string_view root) {
    std::string out(root);
    for (char& c : out)
        if (c == '/') c = '\\';
    if (out.size() == 2 && startsWithDrive(out)) out += '\\';
    // A share or prefixed drive that ended with the text gets its separator here: "\\server\share"
    // measures 14, its whole size, and becomes "\\server\share\".
    if (out.size() > 2 && out.back() != '\\' && windowsRootLength(out) == out.size()) out += '\\';
    return out;
}

// With base "C:\a", "D:x" gives "D:\x", "c:x" gives "C:\a\x" and "\x" gives "C:\x".
std::string windowsAbsolute(std::string_view path, std::string_view base) {
    constexpr PathStyle w = PathStyle::Windows;
    const std::size_t root = windowsRootLength(path);
    const std::size_t baseRoot = windowsRootLength(base);
    std::vector<std::string_view> parts;
    std::string rootText;
    const bool driveOnly = root == 2 && startsWithDrive(path);
    const bool sameDrive =
        driveOnly && startsWithDrive(base) && asciiUpper(base[0]) == asciiUpper(path[0]);
    if (isAbsolutePath(path, w)) {
        rootText = windowsRoot(path.substr(0, root));
    } else if (driveOnly && !sameDrive) {
        rootText = windowsRoot(path.substr(0, 2));
    } else {
        rootText = windowsRoot(base.substr(0, baseRoot));
        // A root of 1 is a lone leading separator: it keeps base's root but starts above base's
        // folders.
        if (root != 1) addComponents(parts, base.substr(baseRoot), w);
    }
    addComponents(parts, path.substr(root), w);
    return joinComponents(rootText, parts, '\\');
}

std::string posixAbsolute(std::string_view path, std::string_view base) {
    constexpr PathStyle p = PathStyle::Posix;
    std::vector<std::string_view> parts;
    // The base goes in first so that a ".." in path can remove base's components: "../c" on "/a/b"
    // gives "/a/c".
    if (path.empty() || path.front() != '/') addComponents(parts, base, p);
    addComponents(parts, path, p);
    return parts.empty() ? "/" : joinComponents("", parts, '/');
}

}  // namespace

bool isPathSeparator(char c, PathStyle style) {
    return c == '/' || (style == PathStyle::Windows && c == '\\');
}

char preferredSeparator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

std::size_t rootLength(std::string_view path, PathStyle style) {
    if (style == PathStyle::Windows) return windowsRootLength(path);
    return !path.empty() && path.front() == '/' ? 1 : 0;
}

bool isAbsolutePath(std::string_view path, PathStyle style) {
    const std::size_t root = rootLength(path, style);
    if (style == PathStyle::Posix) return root == 1;
    // "C:" and "\" alone still need the current folder or drive.
    return root > 2 || (root == 2 && !startsWithDrive(path));
}

std::string absolutePath(std::string_view path, std::string_view base, PathStyle style) {
    return style == PathStyle::Windows ? windowsAbsolute(path, base) : posixAbsolute(path, base);
}

std::string directoryPrefix(std::string_view path, PathStyle style) {
    std::size_t end = path.size();
    while (end > 0 && !isPathSeparator(path[end - 1], style)) --end;
    // In "C:name" the colon ends the prefix although it is no separator, so the name comes out
    // without the drive.
    if (end == 0 && style == PathStyle::Windows && startsWithDrive(path)) end = 2;
    return std::string(path.substr(0, end));
}

std::string lastName(std::string_view path, PathStyle style) {
    return std::string(path.substr(directoryPrefix(path, style).size()));
}

std::string directoryOf(std::string_view path, PathStyle style) {
    std::string prefix = directoryPrefix(path, style);
    if (prefix.empty()) return ".";
    // A prefix that lies within the root keeps its separator: cutting "C:\" to "C:" would turn an
    // absolute folder into one that depends on the current folder.
    if (prefix.size() <= rootLength(path, style)) return prefix;
    prefix.pop_back();
    return prefix;
}

std::string joinPath(std::string_view dir, std::string_view name, PathStyle style) {
    std::string out(dir);
    // On Windows either separator at the end of dir will do, so "C:/" and "a" give "C:/a".
    if (out.empty() || !isPathSeparator(out.back(), style)) out += preferredSeparator(style);
    out += name;
    return out;
}

}  // namespace platform
