#include "platform/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

void forEachSideBySide(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failed;
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failing);
                if (!failed) failed = std::current_exception();
                next.store(count);
            }
        }
    };
#ifdef __EMSCRIPTEN__
    work();  // the page has no threads: this one does it all
#else
    // Enough to keep a disk's queue busy; more would only add threads that wait.
    constexpr std::size_t kHelpers = 7;
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min(kHelpers, count > 0 ? count - 1 : 0);
    helpers.reserve(wanted);
    try {
        while (helpers.size() < wanted) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those there are do the rest.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
#endif
    if (failed) std::rethrow_exception(failed);
}

}  // namespace platform
