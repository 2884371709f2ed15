/*
 * Binds the path functions to the host's path style, so that callers need not pass one, and hands
 * out the shared directory reader.
 */
#include "platform/directory.h"

#include "platform/host_path.h"

namespace platform {

const DirectoryReader& hostDirectoryReader() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const DirectoryReader reader;
    return reader;
}

std::string absolutePath(std::string_view path, std::string_view base) {
    return absolutePath(path, base, kHostPathStyle);
}

std::string directoryOf(std::string_view path) {
    return directoryOf(path, kHostPathStyle);
}

std::string nameOf(std::string_view path) {
    return lastName(path, kHostPathStyle);
}

std::string joinPath(std::string_view dir, std::string_view name) {
    return joinPath(dir, name, kHostPathStyle);
}

}  // namespace platform
