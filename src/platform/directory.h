// Host directories for the file dialog: listing one, the current directory,
// and host paths made absolute with "." and ".." resolved by name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"

namespace platform {

struct DirEntry {
    std::string name;  // host bytes
    bool isDirectory = false;
};

struct DirListing {
    IoStatus status;
    std::vector<DirEntry> entries;  // in no particular order
    bool ok() const { return status.ok(); }
};

// Reading directories; tests put failing or changing directories in its place.
class DirectoryReader {
  public:
    virtual ~DirectoryReader() = default;
    // The entries without "." and ".."; a symbolic link counts as what it points
    // to, a dangling one as a file.
    virtual DirListing list(const std::string& path) const;
};

const DirectoryReader& hostDirectoryReader();

// The working directory, or the root ("/", "C:\") when it cannot be told
// (it was removed).
std::string currentDirectory();

// True when path names a directory (or a link to one).
bool isDirectory(const std::string& path);

// path taken relative to base when it is not absolute, with empty and "."
// components dropped and each ".." removing the component before it; "/" for
// the root (on Windows drives and shares as host_path.h has them). No
// component is looked up.
std::string absolutePath(std::string_view path, std::string_view base);

// The directory part of an absolute path ("/" for a name in the root) and its last name.
std::string directoryOf(std::string_view path);
std::string nameOf(std::string_view path);

// Joins a directory and a name with one separator.
std::string joinPath(std::string_view dir, std::string_view name);

}  // namespace platform
