// The real program in a pseudo-terminal, stopped and continued from outside,
// and hung up with unsaved edits.
#include <gtest/gtest.h>

#ifdef TALVEN_BINARY

#include <memory>

#include "support/pty_child.h"
#include "support/temp_folder.h"

namespace {

using platform::testing_support::PtyChild;
using test_support::readBytes;
using test_support::ScratchDir;

std::string sample() {
    return std::string(TALVEN_SOURCE_DIR) + "/samples/ROOKIE.PLT";
}

// The program on a copy of the sample pilot in dir, with a home and a state
// folder of its own there and its standard error in dir/stderr. As under a
// shell with job control, it runs in a process group of its own that has the
// terminal; its parent, standing for the shell, reports each stop and the end.
class Program {
  public:
    explicit Program(const ScratchDir& dir) {
        test_support::writeBytes(dir / "ROOKIE.PLT", readBytes(sample()));
        pty = std::make_unique<PtyChild>(80, 25, [&dir](const PtyChild::Channel& ch) {
            const pid_t pid = ::fork();
            if (pid == 0) run(dir);
            ch.line(std::to_string(pid));
            int status = 0;
            while (::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status))
                ch.line("stopped");
            ch.line(WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status)));
        });
        pid_ = std::atoi(pty->readLine().c_str());
    }
    ~Program() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }

    void signal(int sig) const { ::kill(pid_, sig); }
    // The next stop or end, as the shell saw it.
    std::string next() { return pty->readLine(15000); }

    std::unique_ptr<PtyChild> pty;

  private:
    [[noreturn]] static void run(const ScratchDir& dir) {
        ::setpgid(0, 0);
        ::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(0, ::getpgrp());
        ::signal(SIGTTOU, SIG_DFL);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::setenv("HOME", (dir / "home").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_CTYPE");
        const int err = ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        ::execl(TALVEN_BINARY, "talven", "ROOKIE.PLT", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_t pid_ = -1;
};

// Reads the terminal until text came (true) or the time ran out; what came is
// added to seen.
bool waitForText(PtyChild& child, const std::string& text, std::string& seen,
                 int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end) return false;
        seen += child.output(20);
    }
    return true;
}

bool canonical(const termios& t) {
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

// Until the terminal's modes are no longer those of a shell.
bool waitForRawModes(PtyChild& child, std::string& seen, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (canonical(child.modes())) {
        if (std::chrono::steady_clock::now() >= end) return false;
        seen += child.output(20);
    }
    return true;
}

std::string fileText(const std::string& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// A shell that gets the terminal back puts its own modes in place.
termios shellModes(termios t) {
    t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST;
    return t;
}

// However the stop came: one that the program sees (SIGTSTP) or one it cannot
// (SIGSTOP), after which the shell's modes are still on the terminal.
TEST(SignalsInAPty, AStopFromOutsideThenContinueTakesTheTerminalBack) {
    for (int stop : {SIGSTOP, SIGTSTP}) {
        SCOPED_TRACE(stop == SIGSTOP ? "SIGSTOP" : "SIGTSTP");
        ScratchDir dir;
        Program program(dir);
        PtyChild* child = program.pty.get();
        std::string seen;
        ASSERT_TRUE(waitForText(*child, "Exit", seen)) << seen;

        program.signal(stop);
        ASSERT_EQ(program.next(), "stopped");
        child->setModes(shellModes(child->modes()));
        ASSERT_TRUE(canonical(child->modes()));
        seen.clear();
        program.signal(SIGCONT);
        ASSERT_TRUE(waitForRawModes(*child, seen)) << "still the shell's modes";
        EXPECT_FALSE(child->modes().c_lflag & ISIG) << "Ctrl+C is a key again";
        ASSERT_TRUE(waitForText(*child, "Exit", seen)) << "the whole screen again";
        ASSERT_TRUE(waitForText(*child, "\x1b]2;ROOKIE.PLT - TALVEN\x07", seen)) << "the title";
        EXPECT_NE(seen.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos) << "mouse";
        EXPECT_NE(seen.find("\x1b[>31u"), std::string::npos) << "keyboard protocol";

        seen.clear();
        child->type(
            "\x1b"
            "f");  // Alt+F, no Enter
        ASSERT_TRUE(waitForText(*child, "General Pilot Profile", seen)) << seen;
        program.signal(SIGTERM);
        EXPECT_EQ(program.next(), "exit " + std::to_string(128 + SIGTERM));
        EXPECT_EQ(fileText(dir / "stderr"), "") << "nothing edited, nothing kept";
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ROOKIE.PLT", "stderr"}));
    }
}

TEST(SignalsInAPty, AHangupKeepsTheUnsavedEditsBesideThePilot) {
    ScratchDir dir;
    Program program(dir);
    PtyChild* child = program.pty.get();
    std::string seen;
    ASSERT_TRUE(waitForText(*child, "Exit", seen)) << seen;
    child->type(
        "\x1b"
        "f");
    ASSERT_TRUE(waitForText(*child, "General Pilot Profile", seen)) << seen;
    child->type("\t\t\t424242\r");
    // A dialog over the edit: the hangup comes while a modal loop runs.
    child->type(
        "\x1b"
        "m");
    ASSERT_TRUE(waitForText(*child, "Award or Revoke Medals", seen)) << seen;

    program.signal(SIGHUP);
    EXPECT_EQ(program.next(), "exit " + std::to_string(128 + SIGHUP));
    EXPECT_TRUE(canonical(child->modes())) << "the terminal given back";

    EXPECT_EQ(readBytes(dir / "ROOKIE.PLT"), readBytes(sample())) << "the pilot file untouched";
    std::vector<std::uint8_t> expected = readBytes(sample());
    expected[4] = 424242 & 0xFF;
    expected[5] = (424242 >> 8) & 0xFF;
    expected[6] = (424242 >> 16) & 0xFF;
    expected[7] = 0;
    EXPECT_EQ(readBytes(dir / "ROOKIE.PLT.save"), expected);
    EXPECT_EQ(fileText(dir / "stderr"),
              "talven: the unsaved edits of ROOKIE.PLT were kept in ROOKIE.PLT.save\n");
}

// Each signal that would end the program as it comes, with the edits, the
// terminal left raw and the mouse on: it ends as a hangup does. A file size
// limit's signal before it is ignored (a save would fail, not die).
TEST(SignalsInAPty, EverySignalThatEndsTheProgramKeepsTheEditsAndTheTerminal) {
    for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGRTMIN}) {
        SCOPED_TRACE(sig);
        ScratchDir dir;
        Program program(dir);
        PtyChild* child = program.pty.get();
        std::string seen;
        ASSERT_TRUE(waitForText(*child, "Exit", seen)) << seen;
        child->type(
            "\x1b"
            "f");
        ASSERT_TRUE(waitForText(*child, "General Pilot Profile", seen)) << seen;
        child->type("\t\t\t7\r");
        child->type(
            "\x1b"
            "m");
        ASSERT_TRUE(waitForText(*child, "Award or Revoke Medals", seen)) << seen;
        program.signal(SIGXFSZ);
        program.signal(sig);
        EXPECT_EQ(program.next(), "exit " + std::to_string(128 + sig));
        EXPECT_TRUE(canonical(child->modes())) << "the terminal given back";
        EXPECT_NE(child->output(20).find("\x1b[?1000l"), std::string::npos) << "mouse off";
        EXPECT_EQ(readBytes(dir / "ROOKIE.PLT"), readBytes(sample()));
        EXPECT_EQ(readBytes(dir / "ROOKIE.PLT.save").at(4), 7);
        EXPECT_EQ(fileText(dir / "stderr"),
                  "talven: the unsaved edits of ROOKIE.PLT were kept in ROOKIE.PLT.save\n");
    }
}

}  // namespace

#endif
