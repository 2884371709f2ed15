// What the Windows file code shares: names as its wide-character calls take
// them, its error codes as errno values, and a handle's status as stat gives it.
#pragma once
#ifndef _WIN32
#error "Windows only"
#endif
#include <sys/stat.h>
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform::win32 {

// path (UTF-8) for a wide-character call: UTF-16, in its long-path form.
std::wstring widePath(std::string_view path);

// A name from a wide-character call as the program keeps it (UTF-8).
std::string narrowName(const wchar_t* name);

// The errno value that stands for a Windows error code.
int errnoFrom(DWORD error);

// Sets errno from GetLastError() and returns -1.
int failWithLastError();

// The status of an open handle: kind, size, links, times, and the write
// bits cleared for a read-only file.
int statHandle(HANDLE h, struct stat* st);

// The calls a rename over an existing file makes, replaceable so that a test
// can have one fail midway, as a file system may.
struct ReplaceCalls {
    std::function<BOOL(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags)>
        replaceFile;
    std::function<BOOL(LPCWSTR from, LPCWSTR to, DWORD flags)> moveFile;
    static ReplaceCalls real();
};

// FileSystem::rename over the existing file to, whose attributes are
// oldAttributes: from takes its place with ReplaceFileW, to going to
// asideName(from) meanwhile. Where that fails midway, the old file aside and
// the name free, from takes the name after all, else the old file goes back;
// where neither can, both stay where they are.
int replaceExisting(const std::string& from, const std::string& to, DWORD oldAttributes,
                    const ReplaceCalls& calls = ReplaceCalls::real());

}  // namespace platform::win32
