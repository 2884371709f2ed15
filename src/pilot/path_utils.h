// File and path utilities for pilot and summary file names. Names are host
// paths ("/" between directories, no drive letters, no length cuts); the
// comments say what each utility does on the host.
#pragma once
#include <cstdint>
#include <string>

namespace pilot {

enum class PathPartKind { Directory = 1, Name = 2, Extension = 3 };

// True when any entry (a directory too) matches name ignoring case, or matches its wildcards.
bool FileExists(const std::string& name);

// Size of the file (name matched ignoring case); -1 when it cannot be opened for read+write.
std::int64_t GetFileSize(const std::string& name);

// Directory: up to and including the last "/"; name: up to the last dot; extension: the rest.
std::string PathPart(const std::string& name, PathPartKind kind);

// Always empty: host paths have no drive letters.
std::string DriveLetter(const std::string& name);

// The directory part without its trailing "/", except that the root stays "/".
std::string DirWithoutDrive(const std::string& name);

// The name part, without directory and extension, in the case it was given.
std::string NamePart(const std::string& name);

// a..z to capitals, other bytes unchanged; for names as shown, never for paths.
std::string UpperCase(const std::string& text);

// Makes name the full path of a ".PLT" file: the name made absolute with "." and ".." resolved,
// its extension replaced by ".PLT", then the existing file of that name (ignoring case, not a
// directory) in the chosen directory, else, for the open dialog only, in the current directory;
// a name found in neither stands in the chosen directory.
void NormalizePilotName(std::string& name, bool openDialog);

}  // namespace pilot
