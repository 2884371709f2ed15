/*
 * Runs lp or lpr as a child process and feeds it the lines through a pipe beside the caller's
 * event loop. PrintJob::start() finds the command, installs the SIGCHLD watch, spawns the child
 * and hands the pipe's write end to a CommandPrintJob. The caller then waits on watched() and
 * calls step() until it returns true, after which failure() explains the recorded result. The
 * signal handler finds the running job's wake-up pipe through one global, which also serves as the
 * mark that a job is running.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::string reasonOf(int err) {
    return std::strerror(err);
}

// The two ends of a pipe, closed on every path out.
class Pipe {
  public:
    explicit Pipe(const int fds[2]) : fds_{fds[0], fds[1]} {}
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReadEnd();
        closeFd(fds_[1]);
    }
    int readEnd() const { return fds_[0]; }
    void closeReadEnd() { closeFd(fds_[0]); }
    // Passes ownership to the caller; the -1 left behind keeps the destructor from closing a
    // descriptor that the job now uses.
    int releaseWriteEnd() { return std::exchange(fds_[1], -1); }

  private:
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fds_[2];
};

// Spawn settings for the print command: data on stdin, its own output silenced, default signal
// handling, no blocked signals, and a process group of its own so that a cancel reaches what it
// starts.
class SpawnSetup {
  public:
    explicit SpawnSetup(int stdinFd) {
        posix_spawn_file_actions_init(&actions_);
        // The copy on standard input does not inherit close-on-exec, so it outlives the exec while
        // the original pipe ends close.
        posix_spawn_file_actions_adddup2(&actions_, stdinFd, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_init(&attr_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec, so these are set back to their defaults for
        // the command.
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        sigaddset(&defaults, SIGXFSZ);  // ignored only for our own saves
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &defaults);
        // Group 0 makes a new group whose id is the child's pid; CommandPrintJob::signal() relies
        // on that when it kills -pid_.
        posix_spawnattr_setpgroup(&attr_, 0);
        posix_spawnattr_setflags(
            &attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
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
        // A SIGPIPE pending before the guard is not ours, so the destructor leaves it alone and
        // consumes one only if it arose in between.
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
            // Taken while still blocked: restoring the old mask first could deliver it, and its
            // default action ends the program.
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

// The short name used in messages: "/usr/bin/lp" gives "lp", and a path without a slash comes back
// whole.
std::string commandName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The end of a child comes as SIGCHLD; its handler writes a byte to a pipe
// that the event loop watches, so the loop waits for the child and the
// terminal together. The handler can reach only a global, set while a job
// runs.
volatile std::sig_atomic_t gChildPipe = -1;

extern "C" void onChildSignal(int) {
    // The handler can run between a failed call and the code that reads its errno, so write() must
    // not leave its own value there.
    const int saved = errno;
    const int fd = gChildPipe;
    if (fd >= 0) {
        const ssize_t n = ::write(fd, "c", 1);  // a full pipe has a wake-up in it already
        static_cast<void>(n);
    }
    errno = saved;
}

// A pipe whose write end never blocks, and its read end neither unless the
// read end is for a child, which reads as usual.
bool nonBlockingPipe(int fds[2], bool readEndBlocks = false) {
    if (::pipe(fds) != 0) return false;
    // Both ends close on exec. A child that kept a write end of its own input open would never see
    // end of file.
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        // O_NONBLOCK belongs to the open pipe end, not the descriptor, so the child's copy would
        // share it and its reads could fail with EAGAIN.
        if (i == 0 && readEndBlocks) continue;
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

// Declared ahead for the unique_ptr member; the job's constructor and destructor are defined
// further down, where the type is complete.
class ChildWatch;

// The print command as a child process, fed through a pipe.
class CommandPrintJob final : public PrintJob {
  public:
    CommandPrintJob(std::unique_ptr<ChildWatch> watch, pid_t pid, std::string name,
                    std::string data, int input);
    ~CommandPrintJob() override;
    CommandPrintJob(const CommandPrintJob&) = delete;
    CommandPrintJob& operator=(const CommandPrintJob&) = delete;

    std::vector<WakeSource> watched() const override;
    bool step() override;
    bool ended() const override { return ended_; }
    void stop(Stop how) override { signal(how == Stop::Ask ? SIGTERM : SIGKILL); }
    std::optional<std::string> failure() const override;

  private:
    void signal(int sig) const;
    void feed();
    void closeInput();

    std::unique_ptr<ChildWatch> watch_;
    pid_t pid_;
    std::string name_;
    std::string data_;
    // Bytes of data_ already written, where the next write() begins.
    std::size_t sent_ = 0;
    // The write end of the command's standard input, owned by the job; -1 once closed.
    int input_;
    // The errno that stopped feeding, or EPIPE when the command ended with its input still open; 0
    // otherwise.
    int writeError_ = 0;
    bool ended_ = false;
    // The raw waitpid() status, or -1 when waiting failed; it tells the outcome only once ended_
    // is set.
    int status_ = 0;
};

// Owns the wake-up pipe and the SIGCHLD handler for the life of a job, and puts the earlier
// handler back at the end.
class ChildWatch {
  public:
    // Null when a job runs already or the pipe cannot be made.
    static std::unique_ptr<ChildWatch> install() {
        if (gChildPipe >= 0) {
            errno = EBUSY;
            return nullptr;
        }
        int fds[2];
        if (!nonBlockingPipe(fds)) return nullptr;
        return std::make_unique<ChildWatch>(fds);
    }
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;
    // The order matters: the handler comes off, then the global is cleared, then the pipe is
    // closed, so a late signal cannot write to a closed or reused descriptor.
    ~ChildWatch() {
        ::sigaction(SIGCHLD, &old_, nullptr);
        gChildPipe = -1;
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    int readEnd() const { return fds_[0]; }
    void drain() const {
        char buf[64];
        // Reads until the empty pipe gives EAGAIN, so several signals fold into one wake-up.
        while (::read(fds_[0], buf, sizeof buf) > 0) {
        }
    }

    explicit ChildWatch(const int fds[2]) : fds_{fds[0], fds[1]} {
        // Set before the handler goes in, so that even its first run has a pipe to write to.
        gChildPipe = fds_[1];
        struct sigaction sa {};
        sa.sa_handler = onChildSignal;
        sigemptyset(&sa.sa_mask);
        // A child that merely stops raises no wake-up, and calls the signal interrupts are
        // restarted where the system allows it.
        sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        ::sigaction(SIGCHLD, &sa, &old_);
    }

  private:
    int fds_[2];
    struct sigaction old_ {};
};

}  // namespace

std::optional<std::string> findOnPath(std::string_view name, std::string_view searchPath) {
    std::size_t start = 0;
    // The <= lets a trailing colon count as an empty entry: with "/bin:" the first pass ends at 4,
    // start becomes 5, equal to the size, and the second pass looks in ".". start then becomes 6
    // and the loop ends.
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

std::unique_ptr<PrintJob> PrintJob::start(std::span<const std::string> lines,
                                          std::string_view searchPath, std::string& error) {
    auto command = findOnPath("lp", searchPath);
    if (!command) command = findOnPath("lpr", searchPath);
    if (!command) {
        error = "No print command (lp or lpr) was found.";
        return nullptr;
    }
    const std::string name = commandName(*command);
    const auto cannotStart = [&](int err) {
        error = "Cannot start " + name + ": " + reasonOf(err) + ".";
        return nullptr;
    };
    // Watched before the child exists, so that no end goes unseen.
    auto watch = ChildWatch::install();
    if (!watch) return cannotStart(errno);
    int fds[2];
    if (!nonBlockingPipe(fds, true)) return cannotStart(errno);
    Pipe pipe(fds);
    pid_t pid = 0;
    {
        SpawnSetup setup(pipe.readEnd());
        std::vector<char*> argv{command->data(), nullptr};
        // posix_spawn() returns the error number itself, so err is used here and not errno.
        const int err = ::posix_spawn(&pid, command->c_str(), setup.actions(), setup.attr(),
                                      argv.data(), environ);
        if (err != 0) return cannotStart(err);
    }
    // With our copy of the read end still open, a write after the command has gone would not fail
    // with EPIPE.
    pipe.closeReadEnd();
    return std::make_unique<CommandPrintJob>(std::move(watch), pid, name, jobText(lines),
                                             pipe.releaseWriteEnd());
}

CommandPrintJob::CommandPrintJob(std::unique_ptr<ChildWatch> watch, pid_t pid, std::string name,
                                 std::string data, int input)
    : watch_(std::move(watch)),
      pid_(pid),
      name_(std::move(name)),
      data_(std::move(data)),
      input_(input) {}

// A job still running is killed outright and reaped, so no zombie is left. watch_ goes after this
// body, so the SIGCHLD handler stays in place during the wait.
CommandPrintJob::~CommandPrintJob() {
    closeInput();
    if (ended_) return;
    signal(SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
}

std::vector<WakeSource> CommandPrintJob::watched() const {
    if (ended_) return {};
    std::vector<WakeSource> sources{WakeSource::readable(watch_->readEnd())};
    // The input is watched only while open; a pipe with room is nearly always writable, so
    // watching it needlessly would keep waking the loop.
    if (input_ >= 0) sources.push_back(WakeSource::writable(input_));
    return sources;
}

void CommandPrintJob::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

// Writes until the data runs out, the pipe is full or a write fails. If the pipe takes 4096 of
// 10000 bytes, sent_ is 4096 and the next call sends from there.
void CommandPrintJob::feed() {
    if (input_ < 0) return;
    SigpipeGuard guard;
    while (sent_ < data_.size()) {
        const ssize_t n = ::write(input_, data_.data() + sent_, data_.size() - sent_);
        if (n < 0 && errno == EINTR) continue;
        // A full pipe leaves the input open, so watched() keeps asking for room and a later step()
        // goes on.
        if (n < 0 && errno == EAGAIN) return;
        if (n < 0) {
            writeError_ = errno;
            break;
        }
        sent_ += static_cast<std::size_t>(n);
    }
    // Reached when all is sent or a write failed; closing gives the command its end of file,
    // without which it could wait for more input.
    closeInput();
}

bool CommandPrintJob::step() {
    if (ended_) return true;
    // Drained before waitpid(): a child ending after the check leaves a fresh byte for the next
    // wait. Draining afterwards could swallow that byte and leave the loop asleep.
    watch_->drain();
    feed();
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return false;
    ended_ = true;
    status_ = r < 0 ? -1 : status;
    // A command that ended before it took all its input did not print it.
    if (input_ >= 0 && writeError_ == 0) writeError_ = EPIPE;
    closeInput();
    return true;
}

void CommandPrintJob::signal(int sig) const {
    // Once reaped, the pid may belong to another process, so nothing is sent after the end.
    if (ended_) return;
    // The negative pid addresses the whole group; the child alone is tried if that fails.
    if (::kill(-pid_, sig) != 0) ::kill(pid_, sig);
}

// The command's own end comes before a write error: if it exits with status 1 and leaves input
// unread, the text names the exit status and not the broken pipe.
std::optional<std::string> CommandPrintJob::failure() const {
    if (status_ < 0) return "Printing failed: " + reasonOf(ECHILD) + ".";
    if (WIFSIGNALED(status_))
        return "Printing failed: " + name_ + " was ended by signal " +
               std::to_string(WTERMSIG(status_)) + ".";
    if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0)
        return "Printing failed: " + name_ + " ended with exit status " +
               std::to_string(WEXITSTATUS(status_)) + ".";
    if (writeError_ != 0) return "Printing failed: " + reasonOf(writeError_) + ".";
    return std::nullopt;
}

std::string printSearchPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "/usr/bin:/bin";
}

}  // namespace platform
