// Drives the real binary in a tmux pane, as a user at a terminal would.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

class TmuxSession {
  public:
    // Starts command (run by tmux's shell in dir) in a detached 80x25 pane.
    TmuxSession(const std::string& command, const std::filesystem::path& dir, int width = 80,
                int height = 25)
        : server_(serverOption(dir)) {
        run("new-session -d -s e2e -x " + std::to_string(width) + " -y " + std::to_string(height) +
            " -c " + quote(dir.string()) + " " +
            quote("TERM=xterm-256color " + command + "; echo EXIT=$?; sleep 30"));
        socketPath_ = output("display-message -p -t e2e '#{socket_path}'");
        while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
    }
    // tmux leaves its socket behind when the server is killed.
    ~TmuxSession() {
        run("kill-server");
        std::error_code ec;
        if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ec);
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    const std::string& socketPath() const { return socketPath_; }

    static bool available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

    // Keys in tmux's send-keys names ("F10", "Enter", "M-x", "Escape" ...).
    void send(const std::string& keys) { run("send-keys -t e2e " + keys); }
    void sendText(const std::string& text) { run("send-keys -t e2e -l " + quote(text)); }

    std::string capture() { return output("capture-pane -p -t e2e"); }

    // Waits until the screen shows text; false after the timeout.
    bool waitFor(const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(15000)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    // The server's socket lies in the test's own folder, unless that path is
    // too long for a socket; then it goes to tmux's folder, removed at the end.
    static std::string serverOption(const std::filesystem::path& dir) {
        const std::string n = std::to_string(getpid()) + "-" + std::to_string(counter()++);
        const std::string inDir = (dir / (".tmux-" + n)).string();
        if (inDir.size() < 100) return "-S " + quote(inDir);
        return "-L talven-e2e-" + n;
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    void run(const std::string& args) {
        std::string cmd = "tmux " + server_ + " " + args + " >/dev/null 2>&1";
        (void)std::system(cmd.c_str());
    }
    std::string output(const std::string& args) {
        std::string cmd = "tmux " + server_ + " " + args + " 2>/dev/null";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    std::string server_;
    std::string socketPath_;
};
