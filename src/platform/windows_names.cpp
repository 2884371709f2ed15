#include "platform/windows_names.h"

#include <array>

#include "platform/host_path.h"

namespace platform {

namespace {

// Shorter than MAX_PATH less the 12 characters a folder must leave for a
// name of 8.3, the shortest limit that a plain path meets.
constexpr std::size_t kPlainPathLimit = 248;

constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDeviceName(std::string_view name) {
    // The device is meant whatever follows the first dot, and with spaces
    // before it ("NUL .PLT").
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = asciiUpper(c);
    for (auto device : kDevices)
        if (stem == device) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> windowsNameProblem(std::string_view name) {
    if (isDeviceName(name)) {
        std::string stem(name.substr(0, name.find('.')));
        while (!stem.empty() && stem.back() == ' ') stem.pop_back();
        return stem + " is the name of a device";
    }
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20)
            return std::string("the name holds a control character");
        if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return std::string("the name holds ") + c + ", which Windows does not allow";
    }
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return std::string("the name ends in a dot or a space, which Windows does not allow");
    return std::nullopt;
}

std::string longPathForm(std::string_view path) {
    constexpr PathStyle w = PathStyle::Windows;
    if (path.size() < kPlainPathLimit || !isAbsolutePath(path, w) || path.starts_with("\\\\?\\") ||
        path.starts_with("\\\\.\\"))
        return std::string(path);
    std::string out(path);
    for (char& c : out)
        if (c == '/') c = '\\';
    if (out.starts_with("\\\\")) return "\\\\?\\UNC\\" + out.substr(2);
    return "\\\\?\\" + out;
}

}  // namespace platform
