// Waiting on wake sources without a terminal: print jobs run to their end,
// and the in-memory terminal's scripted waits.
#include "platform/wake_source.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#endif

#include <cerrno>
#include <chrono>
#include <vector>

namespace platform {

#ifdef _WIN32

bool waitForWake(std::span<const WakeSource> sources, int timeoutMs) {
    std::vector<HANDLE> handles;
    for (const WakeSource& s : sources)
        if (s.kind() == WakeSource::Kind::Signalled) handles.push_back(s.handle());
    // The system call refuses an empty list or one above its maximum, so both return at once, even
    // when timeoutMs asks for no limit.
    if (handles.empty() || handles.size() > MAXIMUM_WAIT_OBJECTS) return false;
    const DWORD r = ::WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE,
                                             timeoutMs < 0 ? INFINITE : DWORD(timeoutMs));
    // The timeout and failure codes lie above this range.
    return r < WAIT_OBJECT_0 + handles.size();
}

#else

bool waitForWake(std::span<const WakeSource> sources, int timeoutMs) {
    std::vector<pollfd> fds;
    for (const WakeSource& s : sources)
        if (s.kind() != WakeSource::Kind::Signalled)
            fds.push_back(
                {s.fd(), short(s.kind() == WakeSource::Kind::Writable ? POLLOUT : POLLIN), 0});
    if (fds.empty()) return false;
    using std::chrono::steady_clock;
    // Fixed once, so that a signal does not start the wait anew: interrupted 30 ms into 100, the
    // next poll gets about 70. A negative timeoutMs never uses it.
    const auto until = steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs >= 0) {
            // Rounded up, since rounding 0.4 ms down to 0 would end the wait early.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now());
            wait = left.count() > 0 ? int(left.count()) : 0;
        }
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), wait);
        // An error or a hang-up on a descriptor counts as ready too.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

#endif

}  // namespace platform
