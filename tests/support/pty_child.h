// A child process whose standard input and output are a new pseudo-terminal,
// for testing code that drives a real terminal. The child reports back in
// lines over a pipe; the test reads the terminal's output and types into it.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace platform::testing_support {

class PtyChild {
  public:
    struct Channel {
        int report = -1, go = -1;
        void line(const std::string& text) const {
            std::string s = text + "\n";
            if (::write(report, s.data(), s.size()) < 0) ::_exit(90);
        }
        // Wait until the test says go on.
        void waitGo() const {
            char c;
            if (::read(go, &c, 1) != 1) ::_exit(91);
        }
    };

    PtyChild(int cols, int rows, const std::function<void(const Channel&)>& body) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slaveName = ::ptsname(master_);
        resize(cols, rows);
        int report[2], go[2];
        if (::pipe(report) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(master_);
            ::close(report[0]);
            ::close(go[1]);
            ::setsid();
            int slave = ::open(slaveName.c_str(), O_RDWR);
            if (slave < 0) ::_exit(92);
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            if (slave > 1) ::close(slave);
            body(Channel{report[1], go[0]});
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(go[0]);
        report_ = report[0];
        go_ = go[1];
    }

    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {master_, report_, go_})
            if (fd >= 0) ::close(fd);
    }

    bool started() const { return pid_ > 0; }
    int master() const { return master_; }

    // The next report line, or "(timeout)".
    std::string readLine(int timeoutMs = 5000) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto nl = lines_.find('\n');
            if (nl != std::string::npos) {
                std::string line = lines_.substr(0, nl);
                lines_.erase(0, nl + 1);
                return line;
            }
            if (Clock::now() >= end) return "(timeout)";
            pump(20);
        }
    }

    // The terminal output since the last call, once it has been quiet a while.
    std::string output(int quietMs = 150) {
        auto quietSince = Clock::now();
        while (Clock::now() - quietSince < std::chrono::milliseconds(quietMs))
            if (pump(10)) quietSince = Clock::now();
        std::string out = std::move(output_);
        output_.clear();
        return out;
    }

    void type(std::string_view bytes) {
        if (::write(master_, bytes.data(), bytes.size()) < 0) return;
    }
    void go() {
        if (::write(go_, "g", 1) < 0) return;
    }
    void resize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // The terminal goes away, as when its window is closed.
    void closeTerminal() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    termios modes() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return t;
    }
    // Modes as another program (a shell) would set them behind the child's back.
    void setModes(const termios& t) { ::tcsetattr(master_, TCSANOW, &t); }

    // The child's wait status, or -1 when it does not end in time.
    int wait(int timeoutMs = 5000) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return status;
            }
            pump(10);
        }
        return -1;
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Reads what is there; true when something came.
    bool pump(int timeoutMs) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
        if (::poll(fds, 2, timeoutMs) <= 0) return false;
        bool got = false;
        char buf[4096];
        if (fds[0].revents) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) output_.append(buf, std::size_t(n)), got = true;
        }
        if (fds[1].revents) {
            ssize_t n = ::read(report_, buf, sizeof buf);
            if (n > 0) lines_.append(buf, std::size_t(n)), got = true;
        }
        if (!got) ::usleep(2000);  // a hang-up without data: do not spin
        return got;
    }

    int master_ = -1, report_ = -1, go_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string output_, lines_;
};

}  // namespace platform::testing_support
