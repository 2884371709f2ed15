// Host paths as text: where their root ends, which characters separate
// directories, and how a path is made absolute. Both kinds of host are
// known here, so that each one's rules can be checked on the other:
//   POSIX    "/" alone separates, and the only root is "/".
//   Windows  "\" and "/" separate; a root is a drive ("C:\"), a share
//            ("\\server\share\") or either behind the long-path prefix
//            ("\\?\C:\", "\\?\UNC\server\share\"); "C:" alone and "\" alone
//            are roots that need the current drive or folder to be whole.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class PathStyle { Posix, Windows };

#ifdef _WIN32
inline constexpr PathStyle kHostPathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kHostPathStyle = PathStyle::Posix;
#endif

bool isPathSeparator(char c, PathStyle style);

// The separator a path made here gets: "/" or "\".
char preferredSeparator(PathStyle style);

// How many leading characters of path are its root: 0 for a relative path.
std::size_t rootLength(std::string_view path, PathStyle style);

// True when path names the same place wherever the program runs: "/..." on
// POSIX; a drive with its separator or a share on Windows.
bool isAbsolutePath(std::string_view path, PathStyle style);

// path taken relative to base (an absolute path) when it is not absolute,
// with empty and "." components dropped and each ".." removing the
// component before it (never the root). On Windows a path that starts with
// a separator stays on base's drive, and "D:name" on another drive than
// base's is taken from the root of D:. No component is looked up.
std::string absolutePath(std::string_view path, std::string_view base, PathStyle style);

// Everything up to and including the last separator (or the colon of
// "C:name"): "" for a bare name.
std::string directoryPrefix(std::string_view path, PathStyle style);

// What follows directoryPrefix.
std::string lastName(std::string_view path, PathStyle style);

// The folder of path without a trailing separator, its root where the name
// lies in the root ("/", "C:\"), "." for a bare name.
std::string directoryOf(std::string_view path, PathStyle style);

// dir and name with one separator between them.
std::string joinPath(std::string_view dir, std::string_view name, PathStyle style);

}  // namespace platform
