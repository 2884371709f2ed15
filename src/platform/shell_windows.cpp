// The DOS shell command on Windows: %COMSPEC% in the console given back to
// it, taken again once it ends.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/shell.h"
#include "platform/windows_text.h"

namespace platform {
namespace {

// Written straight to the handle, past the C runtime's streams, so no text waits in a buffer while
// the shell prints to the same console.
void writeLine(DWORD which, const std::string& text) {
    const HANDLE h = ::GetStdHandle(which);
    const std::string line = text + "\r\n";
    DWORD done = 0;
    ::WriteFile(h, line.data(), DWORD(line.size()), &done, nullptr);
}

}  // namespace

int runShell(Terminal& terminal) {
    const wchar_t* env = _wgetenv(L"COMSPEC");
    const std::wstring shell = env && *env ? env : L"cmd.exe";

    terminal.suspend();
    writeLine(STD_OUTPUT_HANDLE, kShellReturnMessage);
    int result = -1;
    // With no application name given, CreateProcessW takes the program from the command line's
    // first word; the quotes keep a path such as C:\My Tools\sh.exe in one piece. The call may
    // also write into this buffer, hence a string of our own.
    std::wstring commandLine = L"\"" + shell + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                         &startup, &process)) {
        ::CloseHandle(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        // Exit code 3 returns 3; the -1 stays when the code cannot be read.
        if (::GetExitCodeProcess(process.hProcess, &code)) result = int(code);
        ::CloseHandle(process.hProcess);
    } else {
        writeLine(STD_ERROR_HANDLE,
                  "Cannot start a shell: " + windows_text::reasonOf(::GetLastError()) + ".");
    }
    terminal.resume();
    return result;
}

}  // namespace platform
