#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::string reasonOf(int err) {
    return std::strerror(err);
}

class Pipe {
  public:
    Pipe() {
        if (::pipe(fds_) != 0) {
            fds_[0] = fds_[1] = -1;
            return;
        }
        for (int fd : fds_) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    bool ok() const { return fds_[0] >= 0; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeReadEnd() { closeFd(fds_[0]); }
    void closeWriteEnd() { closeFd(fds_[1]); }

  private:
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

// Spawn settings for the print command: data on stdin, its own output
// silenced, default signal handling and no blocked signals.
class SpawnSetup {
  public:
    explicit SpawnSetup(int stdinFd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, stdinFd, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_init(&attr_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &defaults);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attr() const { return &attr_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
};

// A print command that stops reading early must not end this program with
// SIGPIPE: the signal is blocked while writing and a pending one consumed.
class SigpipeGuard {
  public:
    SigpipeGuard() {
        sigset_t pipeOnly;
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &old_);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;
    ~SigpipeGuard() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipeOnly;
            sigemptyset(&pipeOnly);
            sigaddset(&pipeOnly, SIGPIPE);
            int sig = 0;
            sigwait(&pipeOnly, &sig);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

  private:
    sigset_t old_;
    bool wasPending_ = false;
};

std::string jobText(std::span<const std::string> lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// 0 when all was written, else the errno of the failed write.
int writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The exit status of pid, or -1 when it could not be waited for.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

std::string commandName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> findOnPath(std::string_view name, std::string_view searchPath) {
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        auto colon = searchPath.find(':', start);
        if (colon == std::string_view::npos) colon = searchPath.size();
        std::string dir(searchPath.substr(start, colon - start));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + std::string(name);
        struct stat st;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = colon + 1;
    }
    return std::nullopt;
}

std::optional<std::string> printLines(std::span<const std::string> lines,
                                      std::string_view searchPath) {
    auto command = findOnPath("lp", searchPath);
    if (!command) command = findOnPath("lpr", searchPath);
    if (!command) return "No print command (lp or lpr) was found.";
    const std::string name = commandName(*command);

    Pipe pipe;
    if (!pipe.ok()) return "Cannot start " + name + ": " + reasonOf(errno) + ".";
    pid_t pid = 0;
    {
        SpawnSetup setup(pipe.readEnd());
        std::vector<char*> argv{command->data(), nullptr};
        const int err = ::posix_spawn(&pid, command->c_str(), setup.actions(), setup.attr(),
                                      argv.data(), environ);
        if (err != 0) return "Cannot start " + name + ": " + reasonOf(err) + ".";
    }
    pipe.closeReadEnd();

    int writeErr = 0;
    {
        SigpipeGuard guard;
        writeErr = writeAll(pipe.writeEnd(), jobText(lines));
        pipe.closeWriteEnd();
    }
    const int status = waitFor(pid);
    if (status < 0) return "Printing failed: " + reasonOf(errno) + ".";
    if (WIFSIGNALED(status))
        return "Printing failed: " + name + " was ended by signal " +
               std::to_string(WTERMSIG(status)) + ".";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "Printing failed: " + name + " ended with exit status " +
               std::to_string(WEXITSTATUS(status)) + ".";
    if (writeErr != 0) return "Printing failed: " + reasonOf(writeErr) + ".";
    return std::nullopt;
}

std::optional<std::string> printLines(std::span<const std::string> lines) {
    const char* path = std::getenv("PATH");
    return printLines(lines, path ? std::string_view(path) : std::string_view("/usr/bin:/bin"));
}

}  // namespace platform
