// The host's file calls that the file services make outside the replaceable
// FileSystem: status, access, listing, links. POSIX makes them directly;
// Windows through its wide-character calls, so that every name works.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_files.h"

#ifdef _WIN32
// Flags that mean nothing on Windows: its handles are not inherited, there
// are no controlling terminals, and a file never blocks an open.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
// Windows' file status never reports a link: a link is followed like any name.
#ifndef S_ISLNK
#define S_ISLNK(m) 0
#endif
// Nor set-id bits, which it never gives a file.
#ifndef S_ISUID
#define S_ISUID 04000
#endif
#ifndef S_ISGID
#define S_ISGID 02000
#endif
#ifndef S_ISVTX
#define S_ISVTX 01000
#endif
#ifndef S_IWGRP
#define S_IWGRP 00020
#endif
#ifndef S_IWOTH
#define S_IWOTH 00002
#endif
#endif

namespace platform::sys {

// As lstat(2) and stat(2); on Windows both follow links.
int lstat(const std::string& path, struct stat* st);
int stat(const std::string& path, struct stat* st);

// When the file path names (through links) was last written, since 1970.
std::optional<std::chrono::nanoseconds> modifiedTime(const std::string& path);

// The longest name the folder dir takes, in bytes; nothing when unknown.
std::optional<std::size_t> longestName(const std::string& dir);

// t in the user's local time; false when it cannot be told.
bool localTime(std::time_t t, std::tm& local);

// 0 when this user may write the existing file path, else -1 with errno
// (on Windows EROFS for the read-only attribute).
int writable(const std::string& path);

// The names in dir ("" the current one) without "." and ".."; false when it
// cannot be read.
bool listNames(const std::string& dir, std::vector<std::string>& names);

#ifdef _WIN32
// The name of the existing entry path, as its folder holds it (names found
// ignoring case come back in their own); nothing when there is none.
std::optional<std::string> storedEntryName(const std::string& path);
#endif

// The target of the symbolic link path, as readlink(2) gives it.
int readLink(const std::string& path, std::string& target);

// The user this program's file access is checked as, of the type of
// stat's st_uid (on Windows 0, which stat gives every file).
decltype(std::declval<struct stat>().st_uid) effectiveUser();

// Makes the folder path with mode (where the host has modes).
int makeDirectory(const std::string& path, FileMode mode);

// Why the host could not keep a file of this name, or success.
IoStatus nameRefusal(const std::string& path);

// The reason for errno value err, in the words of a message.
std::string errorText(int err);

// True where a rename may replace a file that this program holds open
// (POSIX); Windows refuses to replace a file in use.
#ifdef _WIN32
inline constexpr bool kReplacesOpenFiles = false;
#else
inline constexpr bool kReplacesOpenFiles = true;
#endif

}  // namespace platform::sys
