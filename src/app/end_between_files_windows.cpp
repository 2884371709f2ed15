// The writers' end on Windows: Ctrl+C, Ctrl+Break and a closed console
// window come to the console's control handler, which notes them; the
// program ends once the file on hand is done.
#include <windows.h>

#include <atomic>

#include "app/end_between_files.h"

namespace app {

namespace {

std::atomic<bool> noted{false};
HANDLE finished = nullptr;  // set when the writers stopped, noted or not
// A closed window ends the process once the handler returns: it waits for
// the file on hand first, as long as the system lets it.
constexpr DWORD kCloseWaitMs = 10000;

BOOL WINAPI noteEnding(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            noted = true;
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            noted = true;
            ::WaitForSingleObject(finished, kCloseWaitMs);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

TEndBetweenFiles::TEndBetweenFiles() {
    noted = false;
    if (!finished) finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(finished);
    ::SetConsoleCtrlHandler(noteEnding, TRUE);
}

TEndBetweenFiles::~TEndBetweenFiles() {
    ::SetConsoleCtrlHandler(noteEnding, FALSE);
    ::SetEvent(finished);
    // As the interrupt would have ended it at once.
    if (noted) ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool TEndBetweenFiles::ending() const {
    return noted;
}

}  // namespace app
