/*
 * Wraps the sys file calls so that a failure comes back as false, an empty optional or a fixed
 * text.
 */
#include "platform/file_status.h"

#include <ctime>

#include "platform/sys_files.h"

namespace platform {

bool pathExists(const std::string& path) {
    struct stat st {};
    return sys::lstat(path, &st) == 0;
}

std::optional<FileTime> modifiedAt(const std::string& path) {
    const auto since = sys::modifiedTime(path);
    if (!since) return std::nullopt;
    // The cast drops any fraction finer than the system clock's tick.
    return FileTime(std::chrono::duration_cast<FileTime::duration>(*since));
}

std::optional<FileMode> permissionBits(const std::string& path) {
    struct stat st {};
    if (sys::stat(path, &st) != 0) return std::nullopt;
    // The mask drops the file type and the set-id and sticky bits.
    return static_cast<FileMode>(st.st_mode & 0777);
}

std::optional<std::size_t> longestNameIn(const std::string& dir) {
    return sys::longestName(dir);
}

std::string localMinute(FileTime when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    char text[32] = "";
    // When strftime returns 0 the buffer's content is unspecified, so it is not used.
    if (!sys::localTime(t, local) ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
        return "an unknown time";
    return text;
}

}  // namespace platform
