// File and path utilities for pilot and summary file names. Names are host
// paths, without length cuts: on POSIX "/" between directories and no drive
// letters; on Windows "\" (or "/") and drives as DOS had them. The comments
// say what each utility does on the host; the forms with a PathStyle apply
// one kind of host's rules wherever they run.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host_path.h"

namespace pilot {

enum class PathPartKind { Directory = 1, Name = 2, Extension = 3 };

// True when any entry (a directory too) matches name ignoring case, or matches its wildcards.
bool FileExists(const std::string& name);

// Size of the file (name matched ignoring case); -1 when it cannot be opened for read+write.
std::int64_t GetFileSize(const std::string& name);

// Directory: up to and including the last separator (or a drive's colon); name: up to the
// last dot; extension: the rest.
std::string PathPart(const std::string& name, PathPartKind kind);
std::string PathPart(const std::string& name, PathPartKind kind, platform::PathStyle style);

// The directory part's drive letter in upper case ("C" for "c:\games\x.plt"); always empty
// on POSIX, whose paths have none.
std::string DriveLetter(const std::string& name);
std::string DriveLetter(const std::string& name, platform::PathStyle style);

// The directory part without its drive and without its trailing separator, except that the
// root stays "/" ("\" on Windows).
std::string DirWithoutDrive(const std::string& name);
std::string DirWithoutDrive(const std::string& name, platform::PathStyle style);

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
