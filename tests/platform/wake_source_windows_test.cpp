#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/wake_source.h"

namespace platform {
namespace {

// An event wakes a wait once it is set; with nothing set the wait ends at
// its timeout, and nothing to wait on is no wake-up.
TEST(WakeSource, AnEventWakesTheWaitElseTheTimeoutEndsIt) {
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    const WakeSource sources[] = {WakeSource::signalled(event)};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForWake(sources, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
    EXPECT_FALSE(waitForWake({}, 0));
    ::SetEvent(event);
    EXPECT_TRUE(waitForWake(sources, -1));
    ::CloseHandle(event);
}

}  // namespace
}  // namespace platform
