#include "platform/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// Every task runs once, whatever the number of them.
TEST(SideBySide, RunsEachTaskOnce) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 8u, 9u, 200u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        platform::forEachSideBySide(count, [&runs](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    }
}

// A task that throws is told to the caller once every task has stopped,
// and no task runs twice.
TEST(SideBySide, ThrowsTheFirstFailureAfterTheRest) {
    constexpr std::size_t kCount = 300;
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<int> running{0};
    try {
        platform::forEachSideBySide(kCount, [&](std::size_t i) {
            ++running;
            ++runs[i];
            --running;
            if (i == 5) throw std::runtime_error("task 5");
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 5");
    }
    EXPECT_EQ(running.load(), 0) << "all stopped before the throw";
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_LE(runs[i].load(), 1) << i;
    EXPECT_EQ(runs[5].load(), 1);
}

}  // namespace
