// What ends a wait for input besides input: a child that ended, a pipe with
// room. The framework passes these on without looking inside; what they hold
// is the host's own (a descriptor here, a waitable handle on Windows).
#pragma once
#include <cstdint>
#include <span>

namespace platform {

class WakeSource {
  public:
    enum class Kind : std::uint8_t { Readable, Writable, Signalled };

    // A descriptor ready for reading, or with room for writing.
    static WakeSource readable(int fd) { return {Kind::Readable, fd, nullptr}; }
    static WakeSource writable(int fd) { return {Kind::Writable, fd, nullptr}; }
    // A waitable handle that becomes signalled (an event, a thread).
    static WakeSource signalled(void* handle) { return {Kind::Signalled, -1, handle}; }

    Kind kind() const { return kind_; }
    int fd() const { return fd_; }
    void* handle() const { return handle_; }
    friend bool operator==(const WakeSource&, const WakeSource&) = default;

  private:
    WakeSource(Kind kind, int fd, void* handle) : kind_(kind), fd_(fd), handle_(handle) {}
    Kind kind_;
    int fd_;
    void* handle_;
};

// Blocks until one of sources is ready or timeoutMs has passed (< 0: no
// limit). True when one is ready; false on the timeout or a failed wait.
bool waitForWake(std::span<const WakeSource> sources, int timeoutMs);

}  // namespace platform
