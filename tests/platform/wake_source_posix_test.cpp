#include "platform/wake_source.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

// A pipe wakes a wait for reading once it holds a byte, and for writing while
// it has room; with nothing ready the wait ends at its timeout, and nothing
// to wait on is no wake-up.
TEST(WakeSource, WaitEndsWhenASourceIsReadyElseAtTheTimeout) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const WakeSource readable[] = {WakeSource::readable(fds[0])};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForWake(readable, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_FALSE(waitForWake({}, 0));
    const WakeSource writable[] = {WakeSource::writable(fds[1])};
    EXPECT_TRUE(waitForWake(writable, -1));
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_TRUE(waitForWake(readable, -1));
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
}  // namespace platform
