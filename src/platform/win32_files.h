// What the Windows file code shares: names as its wide-character calls take
// them, its error codes as errno values, and a handle's status as stat gives it.
#pragma once
#ifndef _WIN32
#error "Windows only"
#endif
#include <sys/stat.h>
#include <windows.h>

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

}  // namespace platform::win32
