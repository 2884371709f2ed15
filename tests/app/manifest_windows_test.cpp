// talven.exe's application manifest, read from the built program, and a
// pilot named outside the system's old code page, found on the command line
// with the manifest and, as on a Windows that does not read its code page,
// without it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& utf8) {
    const std::u16string w = platform::utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// As the build names it (under wine a path of the host, which wine takes).
const std::wstring& program() {
    static const std::wstring exe = wide(TALVEN_BINARY);
    return exe;
}

// The manifest the loader reads at start (resource 1 of RT_MANIFEST); empty
// when there is none.
std::string manifestOf(const std::wstring& exe) {
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return {};
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const DWORD size = SizeofResource(module, found);
        if (HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char*>(LockResource(loaded)), size);
    }
    FreeLibrary(module);
    return text;
}

TEST(WindowsManifest, AsksForLongPathsUtf8AndNamesWindows10And11) {
    const std::string manifest = manifestOf(program());
    ASSERT_FALSE(manifest.empty()) << "no manifest in the program";
    const char* settings[] = {
        "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
        "</longPathAware>",
        "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
        "</activeCodePage>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
    };
    for (const char* setting : settings)
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
}

// exe run in dir with the arguments; its exit code, its output in out.
DWORD run(const std::wstring& exe, const fs::path& dir, const std::wstring& arguments,
          std::string& out) {
    const fs::path output = dir / L"out.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ~DWORD{0};
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = file;
    start.hStdError = file;
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, dir.c_str(), &start, &child);
    CloseHandle(file);
    DWORD code = ~DWORD{0};
    if (started) {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    std::ifstream in(output, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return code;
}

// The folder and what is in it. A process that has ended may still hold its
// program and its output for a moment (wine lets go of them a little later),
// so a sharing violation is waited out for up to forty seconds.
void removeWhenLetGo(const fs::path& dir) {
    std::error_code error;
    for (int tries = 0;
         fs::remove_all(dir, error) == static_cast<std::uintmax_t>(-1) && tries < 400; ++tries)
        Sleep(100);
    EXPECT_FALSE(error) << dir << ": " << error.message();
}

constexpr std::string_view kUtf8CodePage =
    "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
    "</activeCodePage>";

// A copy of talven.exe in dir; without the UTF-8 code page where asked, its
// manifest's setting blanked out in the copy's bytes (the manifest stays
// well-formed). Empty when the setting was not found.
std::wstring copyOfProgram(const fs::path& dir, bool utf8) {
    const fs::path copy = dir / L"talven.exe";
    std::string bytes;
    {
        std::ifstream in(fs::path(program()), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!utf8) {
        const std::size_t at = bytes.find(kUtf8CodePage);
        if (at == std::string::npos) return {};
        bytes.replace(at, kUtf8CodePage.size(), std::string(kUtf8CodePage.size(), ' '));
    }
    std::ofstream(copy, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return copy.wstring();
}

// With the manifest's code page, and as on a Windows before the one that
// reads it: the words come in UTF-16 either way.
TEST(WindowsManifest, APilotNamedOutsideTheOldCodePageIsFound) {
    const std::string name = "\xC3\x84rger \xE6\x97\xA5.PLT";  // Ärger 日, in no one old code page
    std::random_device rd;
    const fs::path top = fs::temp_directory_path() / ("talven-" + std::to_string(rd()));
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8 code page" : "the system's code page");
        // A folder for each, all removed at the end: wine lets go of an
        // ended program's folder only a while later.
        const fs::path dir = top / (utf8 ? "utf8" : "system");
        fs::create_directories(dir);
        fs::copy_file(fs::path(TALVEN_SOURCE_DIR) / "samples" / "ROOKIE.PLT",
                      dir / fs::path(std::u8string(name.begin(), name.end())));
        const std::wstring exe = copyOfProgram(dir, utf8);
        const bool askedUtf8 =
            !exe.empty() && manifestOf(exe).find(kUtf8CodePage) != std::string::npos;
        std::string out;
        const DWORD code =
            exe.empty() ? ~DWORD{0} : run(exe, dir, L"--check \"" + wide(name) + L"\"", out);
        EXPECT_FALSE(exe.empty());
        EXPECT_EQ(askedUtf8, utf8);
        EXPECT_EQ(code, 0u) << out;
        EXPECT_EQ(out, name + ": a pilot file, every value within range\n");
    }
    removeWhenLetGo(top);
}

}  // namespace
