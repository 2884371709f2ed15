#include "platform/wake_source.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

// With nothing ready a wait ends at its timeout, and nothing to wait on is
// no wake-up.
void expectTimeout(std::span<const WakeSource> sources) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForWake(sources, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_FALSE(waitForWake({}, 0));
}

#ifdef _WIN32

// An event wakes a wait once it is set.
TEST(WakeSource, WaitEndsWhenASourceIsReadyElseAtTheTimeout) {
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    const WakeSource sources[] = {WakeSource::signalled(event)};
    expectTimeout(sources);
    ::SetEvent(event);
    EXPECT_TRUE(waitForWake(sources, -1));
    ::CloseHandle(event);
}

#else

// A pipe wakes a wait for reading once it holds a byte, and for writing while
// it has room.
TEST(WakeSource, WaitEndsWhenASourceIsReadyElseAtTheTimeout) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const WakeSource readable[] = {WakeSource::readable(fds[0])};
    expectTimeout(readable);
    const WakeSource writable[] = {WakeSource::writable(fds[1])};
    EXPECT_TRUE(waitForWake(writable, -1));
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_TRUE(waitForWake(readable, -1));
    ::close(fds[0]);
    ::close(fds[1]);
}

#endif

}  // namespace
}  // namespace platform
