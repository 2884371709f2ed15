/*
 * Checks that runShell starts the program named by SHELL between the terminal's suspend and
 * resume, and turns the way it ended into a number. The tests write small shell scripts into a
 * scratch folder, point SHELL at one and call run(), which redirects this process's own standard
 * descriptors around the call, so the notice, the script's output and error messages land in one
 * file. SHELL, the descriptors and signal actions belong to the whole process, so they are put
 * back afterwards.
 */
#include "platform/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Notes when it is suspended and resumed, and whether the shell had run by then.
class RecordingTerminal final : public Terminal {
  public:
    explicit RecordingTerminal(fs::path marker) : marker_(std::move(marker)) {}
    int width() const override { return 80; }
    int height() const override { return 25; }
    ScreenMode mode() const override { return ScreenMode::Color; }
    void flush(std::span<const Cell>, int, int, bool) override {}
    std::optional<InputEvent> waitEvent(int) override { return std::nullopt; }
    void watch(std::span<const WakeSource>) override {}
    std::uint8_t shiftState() override { return 0; }
    bool reportsHeldModifiers() const override { return false; }
    int pollInterval() const override { return -1; }
    // The marker is looked for at the moment of the call, so "(after)" proves the script had
    // already touched it. Only suspend adds a trailing space, so two runs on one terminal join as
    // "suspend resumesuspend resume".
    void suspend() override { log += fs::exists(marker_) ? "suspend(after) " : "suspend "; }
    void resume() override { log += fs::exists(marker_) ? "resume(after)" : "resume"; }
    std::string log;

  private:
    fs::path marker_;
};

// Runs the shell with SHELL set as given, stdin from /dev/null and stdout and
// stderr caught in a file.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied because a later setenv may invalidate the pointer; the flag tells an
        // unset SHELL from an empty one.
        const char* old = std::getenv("SHELL");
        if (old) oldShell_ = old;
        hadShell_ = old != nullptr;
    }
    void TearDown() override {
        if (hadShell_)
            ::setenv("SHELL", oldShell_.c_str(), 1);
        else
            ::unsetenv("SHELL");
    }

    fs::path script(const std::string& name, const std::string& body) {
        fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement. A script still open for
        // writing could fail to execute.
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }

    int run(Terminal& t, std::string& printed) {
        fs::path out = dir_ / "stdout";
        // Text still buffered from the test run would otherwise be flushed into the caught file.
        std::fflush(stdout);
        int savedOut = ::dup(1), savedErr = ::dup(2), savedIn = ::dup(0);
        // Truncated on opening, so a second run in the same test does not see the first one's
        // output.
        int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int null = ::open("/dev/null", O_RDONLY);
        ::dup2(file, 1);
        ::dup2(file, 2);
        ::dup2(null, 0);
        int result = runShell(t);
        ::dup2(savedOut, 1);
        ::dup2(savedErr, 2);
        ::dup2(savedIn, 0);
        for (int fd : {savedOut, savedErr, savedIn, file, null}) ::close(fd);
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        printed = s.str();
        return result;
    }

    // Must stay declared before dir_, which is initialised from its path.
    test_support::ScratchDir scratch_;
    fs::path dir_ = scratch_.path();
    std::string oldShell_;
    bool hadShell_ = false;
};

TEST_F(ShellTest, RunsTheUsersShellBetweenSuspendAndResume) {
    fs::path marker = dir_ / "ran";
    ::setenv(
        "SHELL",
        script("myshell", "echo shell-output; touch '" + marker.string() + "'; exit 7").c_str(), 1);
    RecordingTerminal t(marker);
    std::string printed;
    EXPECT_EQ(run(t, printed), 7);
    EXPECT_EQ(t.log, "suspend resume(after)");
    EXPECT_EQ(printed, "Type EXIT to return to TALVEN...\nshell-output\n");
}

TEST_F(ShellTest, ExitStatusesAndFailures) {
    RecordingTerminal t(dir_ / "never");
    std::string printed;
    ::setenv("SHELL", script("killed", "kill -TERM $$").c_str(), 1);
    // A shell ended by a signal gives 128 plus its number: SIGTERM is 15, so 143.
    EXPECT_EQ(run(t, printed), 128 + SIGTERM);
    ::setenv("SHELL", (dir_ / "no-such-shell").c_str(), 1);
    EXPECT_EQ(run(t, printed), 127);
    EXPECT_NE(printed.find("Cannot run " + (dir_ / "no-such-shell").string() +
                           ": No such file or directory"),
              std::string::npos)
        << printed;
    EXPECT_EQ(t.log, "suspend resumesuspend resume");  // resumed even when it failed
    ::unsetenv("SHELL");  // the system shell, reading the end of /dev/null
    EXPECT_EQ(run(t, printed), 0);
    // Only the 33 characters of the notice are compared, since the system shell may print a prompt
    // after it.
    EXPECT_EQ(printed.substr(0, 33), "Type EXIT to return to TALVEN...\n");
}

// The file size signal that the program ignores for its own saves is the
// shell's as usual.
TEST_F(ShellTest, TheShellGetsTheFileSizeSignalAsUsual) {
    struct sigaction ignore {
    }, before{};
    // An ignored signal stays ignored across exec. If the shell inherited that, the script would
    // survive its own kill and exit 0.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &before);
    ::setenv("SHELL", script("limited", "kill -XFSZ $$; exit 0").c_str(), 1);
    RecordingTerminal t(dir_ / "never");
    std::string printed;
    EXPECT_EQ(run(t, printed), 128 + SIGXFSZ);
    ::sigaction(SIGXFSZ, &before, nullptr);
}

TEST_F(ShellTest, KeyboardSignalsAreOursAgainAfterwards) {
    struct sigaction mine {
    }, before{}, after{};
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    ::sigaction(SIGINT, &mine, &before);
    // The shell itself gets Ctrl+C as usual: a script that interrupts itself ends by it.
    ::setenv("SHELL", script("interrupted", "kill -INT $$; sleep 1; exit 0").c_str(), 1);
    RecordingTerminal t(dir_ / "never");
    std::string printed;
    EXPECT_EQ(run(t, printed), 128 + SIGINT);
    ::sigaction(SIGINT, &before, &after);
    // The sigaction call before this restores the old action and hands back the one in force after
    // runShell, which has to be the test's handler again.
    EXPECT_EQ(after.sa_handler, mine.sa_handler);
}

}  // namespace
}  // namespace platform
