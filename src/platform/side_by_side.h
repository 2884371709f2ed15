// Work that mostly waits on the disk (flushes, the last close of a replaced
// file), done a few at a time so that the waits overlap.
#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// Calls task(0) ... task(count - 1), each once, on this thread and up to a
// few others where the host has threads, and returns when all are done.
// Tasks run in no set order and must not share what they change. The first
// exception a task throws is thrown here once all have stopped; tasks not
// yet begun by then are left out.
void forEachSideBySide(std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace platform
