// What is known of a file without opening it.
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "platform/file_types.h"

namespace platform {

using FileTime = std::chrono::system_clock::time_point;

// True when an entry of exactly this name exists (a dangling link too).
bool pathExists(const std::string& path);

// When the file path names (through links) was last written; nothing when
// there is none.
std::optional<FileTime> modifiedAt(const std::string& path);

// The read, write and execute bits of the file path names (through links);
// nothing when there is none.
std::optional<FileMode> permissionBits(const std::string& path);

// How many bytes the longest name in the folder dir may have; nothing when
// the folder does not say.
std::optional<std::size_t> longestNameIn(const std::string& dir);

// The time in the user's local time as "2026-12-23 22:40".
std::string localMinute(FileTime when);

}  // namespace platform
