// What only POSIX hosts have for tests of files: a device that takes no
// byte, and a check run without root's privileges (the tests may run as
// root, which ignores permission bits).
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace test_support {

// A device that takes no byte ("No space left on device") as a name a
// shell may redirect to: a node of its own in dir where root may make one,
// else the system's /dev/full when it is that device. Never a name where a
// regular file could be made instead; nothing when there is no such device.
inline std::optional<std::string> fullDevice(const ScratchDir& dir) {
    const auto takesNothing = [](const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode) || st.st_rdev != makedev(1, 7))
            return false;
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    };
    const std::string own = dir / "full";
    if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        if (takesNothing(own)) return own;
        ::unlink(own.c_str());  // a folder whose devices do not open
    }
    if (takesNothing("/dev/full")) return "/dev/full";
    return std::nullopt;
}

// Runs fn in a child process that has no root privileges (it becomes
// nobody, 65534, when the tests run as root) and returns the text fn
// returned; nothing when the privileges could not be dropped.
inline std::optional<std::string> runUnprivileged(const std::function<std::string()>& fn) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string text = fn();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) ::_exit(4);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace test_support
