// A folder of a test's own that removes itself with all it holds, and whole
// files read and written in it, on every host. Names are UTF-8 everywhere.
#pragma once
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace test_support {

// The path of a UTF-8 name, and the UTF-8 name of a path.
inline std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

class ScratchDir {
  public:
    ScratchDir() {
        namespace fs = std::filesystem;
        static constexpr char kLetters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string name = "talven-";
            for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
            std::error_code ec;
            const fs::path path = fs::temp_directory_path() / name;
            if (fs::create_directory(path, ec)) path_ = utf8Of(path);
        }
        if (path_.empty()) std::abort();
        // Reachable by a test's unprivileged child.
        std::error_code ec;
        fs::permissions(pathOf(path_),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(pathOf(path_), fs::perms::owner_all, fs::perm_options::add, ec);
#ifdef _WIN32
        // A read-only file is not removed on Windows.
        for (auto it = fs::recursive_directory_iterator(pathOf(path_), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        ec.clear();
#endif
        fs::remove_all(pathOf(path_), ec);
    }
    const std::string& path() const {
        return path_;
    }
#ifdef _WIN32
    std::string operator/(const std::string& name) const {
        return path_ + "\\" + name;
    }
#else
    std::string operator/(const std::string& name) const {
        return path_ + "/" + name;
    }
#endif

    // Names of the entries, for checking that nothing was left behind.
    std::vector<std::string> entries(const std::string& sub = "") const {
        std::vector<std::string> names;
        for (const auto& e :
             std::filesystem::directory_iterator(pathOf(sub.empty() ? path_ : *this / sub)))
            names.push_back(utf8Of(e.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
};

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> patternBytes(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> v(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return v;
}

// Makes the folder path, with mode where the host has modes.
inline bool makeFolder(const std::string& path, unsigned mode) {
#ifdef _WIN32
    static_cast<void>(mode);
    return CreateDirectoryW(pathOf(path).c_str(), nullptr) != 0;
#else
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0;
#endif
}

// Sets when path was last read and written.
inline bool setFileTime(const std::string& path, std::time_t when) {
#ifdef _WIN32
    // A folder's too: the runtime's own call sets only a file's.
    HANDLE h = CreateFileW(pathOf(path).c_str(), FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // 100-nanosecond ticks since 1601, 11644473600 seconds before 1970.
    const auto ticks = static_cast<std::uint64_t>(when + 11644473600LL) * 10000000u;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool set = SetFileTime(h, nullptr, &time, &time) != 0;
    CloseHandle(h);
    return set;
#else
    const timespec times[2] = {{when, 0}, {when, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

// Which file a name holds: another after a save that put a new file in
// its place, the same after one that wrote into it.
inline std::uint64_t fileIdentity(const std::string& path) {
#ifdef _WIN32
    const std::filesystem::path name = pathOf(path);
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool got = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return got ? (std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow) : 0;
#else
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
#endif
}

}  // namespace test_support
