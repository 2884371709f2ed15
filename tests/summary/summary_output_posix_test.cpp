// The summary's printing through the POSIX print command (a stand-in on the
// search path of the test), and writes refused by a pipe or by permission
// bits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "framework/file_dialog.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "platform/keys.h"
#include "summary/summary_commands.h"
#include "summary/summary_report.h"
#include "summary/summary_window.h"
#include "support/harness.h"
#include "support/posix_files.h"
#include "support/sample_pilot.h"
#include "support/summary/summary_output_fixture.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace commands;
using namespace pilot;
using namespace summary;

using namespace platform;
using test_support::CwdOverride;
using test_support::ReadText;
using test_support::ScratchDir;
using test_support::SummaryOutput;

namespace {

// Makes dir the whole search path for the time of a test, so that no print
// command of the machine is found.
class PathOverride {
  public:
    explicit PathOverride(const std::string& dir) {
        if (const char* old = std::getenv("PATH")) saved_ = old;
        ::setenv("PATH", dir.c_str(), 1);
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    ~PathOverride() {
        if (saved_)
            ::setenv("PATH", saved_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

  private:
    std::optional<std::string> saved_;
};

void WriteScript(const std::string& path, const std::string& body) {
    // The search path of the test holds only the stand-in's own directory.
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}

// The print command stand-in that keeps what it is sent in the file "job".
class SummaryPrint : public SummaryOutput {
  protected:
    void InstallRecordingPrinter() { WriteScript(dir / "bin/lp", "cat > '" + (dir / "job") + "'"); }
    bool Printed() const { return std::filesystem::exists(dir / "job"); }
};

TEST_F(SummaryPrint, PrintAnsweredNoOrEscPrintsNothing) {
    PathOverride path(dir / "bin");
    InstallRecordingPrinter();
    ASSERT_NE(Show(), nullptr);
    for (const std::uint16_t answer : {std::uint16_t(kbEsc), std::uint16_t(0x316E) /* n */}) {
        SCOPED_TRACE(answer);
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains("Print Summary?"));
            EXPECT_TRUE(h.term.contains(" Confirm "));
            EXPECT_TRUE(h.term.contains("Yes"));
            EXPECT_TRUE(h.term.contains("No"));
        });
        h.term.key(answer);
        EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
        EXPECT_TRUE(h.term.scriptEmpty());
        EXPECT_FALSE(Printed());
        h.flush();
        EXPECT_FALSE(h.term.contains("Print Summary?"));
    }
}

TEST_F(SummaryPrint, PrintAnsweredYesSendsTheFrontWindowsLines) {
    PathOverride path(dir / "bin");
    InstallRecordingPrinter();
    TSummaryWindow* first = Show();
    state.pilot.todPoints = 77;
    TSummaryWindow* second = Show();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(TextOf(first), TextOf(second));

    h.term.key(kbEnter);  // Yes is the default button
    h.term.waitWhileWatched();
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_TRUE(ReadText(dir / "job") == TextOf(second));

    first->select();
    h.term.type("y");
    h.term.waitWhileWatched();
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_TRUE(h.term.scriptEmpty());
    EXPECT_TRUE(ReadText(dir / "job") == TextOf(first));
    h.flush();
    EXPECT_FALSE(h.term.contains(" Error ")) << "no message after a good job";
}

TEST_F(SummaryPrint, PrintFailuresAreReportedInAnErrorBox) {
    PathOverride path(dir / "bin");
    ASSERT_NE(Show(), nullptr);
    const struct {
        std::string script;  // the lp installed, none when empty
        std::string message;
    } cases[] = {
        {"", "No print command (lp or lpr) was found."},
        {"cat > /dev/null; exit 3", "Printing failed: lp ended with exit status 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove(dir / "bin/lp");
        if (!c.script.empty()) WriteScript(dir / "bin/lp", c.script);
        h.term.key(kbEnter);
        h.term.waitWhileWatched();
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains(" Error ")) << h.term.dump();
            EXPECT_TRUE(h.term.contains(c.message)) << h.term.dump();
        });
        h.term.key(kbEnter);
        EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
        EXPECT_TRUE(h.term.scriptEmpty());
    }
}

// A print command that does not end: it names its process through the FIFO
// "started" (so the test knows it runs) and sleeps; with ignoreTerm it
// ignores SIGTERM, as a hung command may.
class HangingPrint : public SummaryOutput {
  protected:
    void InstallHangingPrinter(bool ignoreTerm) {
        ASSERT_EQ(::mkfifo((dir / "started").c_str(), 0600), 0);
        WriteScript(dir / "bin/lp", std::string(ignoreTerm ? "trap '' TERM\n" : "") +
                                        "echo $$ > '" + (dir / "started") + "'\nexec sleep 600");
    }
    // The command's process id, once it has come that far.
    pid_t StartedPid() const {
        std::ifstream in(dir / "started");
        pid_t pid = 0;
        in >> pid;
        return pid;
    }
    bool BoxShown() const { return h.term.contains("Waiting for the print command..."); }
    // Whether the command ends within a few seconds of now (it stays for the
    // program to wait for; one already waited for has ended too).
    static bool EndsSoon(pid_t pid) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            siginfo_t info{};
            const int r = ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT);
            if ((r == 0 && info.si_pid == pid) || (r != 0 && errno == ECHILD)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
};

TEST_F(HangingPrint, TheBoxComesAfterASecondAndItsCancelEndsTheCommand) {
    PathOverride path(dir / "bin");
    ASSERT_NE(Show(), nullptr);
    const struct {
        const char* how;
        bool ignoreTerm;
        std::function<void(MemoryTerminal&)> cancel;
    } cases[] = {
        {"Esc", false, [](MemoryTerminal& t) { t.key(kbEsc); }},
        {"Enter on the default Cancel", false, [](MemoryTerminal& t) { t.key(kbEnter); }},
        {"a click on Cancel", true,
         [](MemoryTerminal& t) {
             // The box stands in the middle of the desktop, its button on its fifth row.
             t.then([&t] { EXPECT_EQ(t.find("Cancel"), std::make_pair(13, 36)) << t.dump(); });
             t.click(38, 13);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::filesystem::remove(dir / "started");
        InstallHangingPrinter(c.ignoreTerm);
        pid_t pid = 0;
        h.term.key(kbEnter);  // Yes
        h.term.then([&] {
            pid = StartedPid();
            EXPECT_FALSE(BoxShown()) << h.term.dump();
        });
        h.term.key(kbEsc);  // typed before the box shows: nothing to cancel yet
        h.term.advance(std::chrono::milliseconds(999));
        h.term.then([&] { EXPECT_FALSE(BoxShown()) << h.term.dump(); });
        h.term.advance(std::chrono::milliseconds(1));
        h.term.then([&] {
            EXPECT_TRUE(BoxShown()) << h.term.dump();
            EXPECT_TRUE(h.term.contains(" Information ")) << h.term.dump();
            EXPECT_EQ(::kill(pid, 0), 0) << "the command still runs";
        });
        c.cancel(h.term);
        if (c.ignoreTerm) {
            // SIGTERM changes nothing here; a second later comes SIGKILL, and
            // Cancel pressed again meanwhile does not put it off.
            h.term.then([&] {
                EXPECT_TRUE(BoxShown());
                EXPECT_EQ(::kill(pid, 0), 0);
            });
            h.term.advance(std::chrono::milliseconds(600));
            h.term.key(kbEsc);
            h.term.then([&] {
                EXPECT_TRUE(BoxShown());
                EXPECT_EQ(::kill(pid, 0), 0);
            });
            h.term.advance(std::chrono::milliseconds(400));
            h.term.then([&] {
                EXPECT_TRUE(EndsSoon(pid)) << "killed a second after the first Cancel";
                ::kill(pid, SIGKILL);  // so that a failure does not wait for the late kill
            });
        }
        h.term.waitWhileWatched();
        h.term.then([&] {
            EXPECT_FALSE(BoxShown()) << h.term.dump();
            EXPECT_TRUE(h.term.contains("Printing was cancelled.")) << h.term.dump();
        });
        h.term.key(kbEnter);
        EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
        EXPECT_TRUE(h.term.scriptEmpty());
        ASSERT_GT(pid, 0);
        EXPECT_EQ(::kill(pid, 0), -1) << "the command was ended and waited for";
        EXPECT_EQ(errno, ESRCH);
    }
}

TEST_F(HangingPrint, ACommandThatEndsWhileTheBoxIsShownClosesItQuietly) {
    PathOverride path(dir / "bin");
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(::mkfifo((dir / "go").c_str(), 0600), 0);
    WriteScript(dir / "bin/lp", "cat > '" + (dir / "job") + "'; read x < '" + (dir / "go") + "'");
    int go = -1;
    h.term.key(kbEnter);
    h.term.advance(std::chrono::seconds(1));
    h.term.then([&] {
        EXPECT_TRUE(BoxShown()) << h.term.dump();
        // Opened for both directions, so that it does not wait for the command.
        go = ::open((dir / "go").c_str(), O_RDWR);
        ASSERT_GE(go, 0);
        ASSERT_EQ(::write(go, "x\n", 2), 2);
    });
    h.term.waitWhileWatched();
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    ::close(go);
    EXPECT_TRUE(h.term.scriptEmpty());
    h.flush();
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(h.term.contains(" Error "));
    EXPECT_EQ(ReadText(dir / "job"), TextOf(FindSummaryWindow(h.app->deskTop)));
}

TEST_F(SummaryPrint, WithoutASummaryWindowNothingIsAsked) {
    PathOverride path(dir / "bin");
    InstallRecordingPrinter();
    auto other = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Other", wnNoNumber);
    h.app->insertWindow(std::move(other));
    // Any question would ask for input that the script does not have.
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_FALSE(Printed());
}

TEST_F(SummaryOutput, AFileThatCannotBeWrittenGivesAnErrorAndLeavesNothing) {
    CwdOverride cwd(dir.path());
    ASSERT_NE(Show(), nullptr);
    // A pipe takes no summary file, not even from root.
    ASSERT_EQ(::mkfifo((dir / "career.SUM").c_str(), 0644), 0);
    h.term.type("career");
    h.term.key(kbEnter);
    h.term.then([&] {
        EXPECT_TRUE(h.term.contains(" Error ")) << h.term.dump();
        EXPECT_TRUE(h.term.contains("Cannot save career.SUM: it is not a regular file."))
            << h.term.dump();
    });
    h.term.key(kbEnter);
    EXPECT_TRUE(h.runModal([&] { WriteSummary(*h.app, state); }));
    EXPECT_TRUE(h.term.scriptEmpty());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bin", "career.SUM"}));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "career.SUM"));
}

TEST_F(SummaryOutput, SaveLinesRefusesWhatItMayNotWriteAndKeepsTheOldFile) {
    TSummaryWindow w(TRect(0, 0, 80, 23));
    for (const char* line : {"one", "", "three"}) w.AddLine(line);
    std::filesystem::create_directory(dir / "ro");
    test_support::writeBytes(dir / "ro/old.sum", {'o', 'l', 'd'});
    ::chmod((dir / "ro").c_str(), 0555);
    test_support::writeBytes(dir / "plain", {'p'});
    // Run without root's privileges, which ignore permission bits.
    const auto seen = test_support::runUnprivileged([&] {
        std::string out;
        for (const std::string& name :
             {dir / "ro/new.SUM", dir / "ro/old.sum", dir / "plain/x.SUM"})
            out += w.SaveLines(name).value_or("saved") + "\n";
        return out;
    });
    ASSERT_TRUE(seen.has_value()) << "could not drop privileges";
    EXPECT_EQ(*seen,
              "Cannot save new.SUM: the folder does not allow new files (Permission denied).\n"
              "Cannot save old.sum: Permission denied.\n"  // not its owner's file
              "Cannot save x.SUM: Not a directory.\n");
    EXPECT_EQ(dir.entries("ro"), (std::vector<std::string>{"old.sum"}));
    EXPECT_EQ(ReadText(dir / "ro/old.sum"), "old");
    EXPECT_EQ(ReadText(dir / "plain"), "p");
    EXPECT_EQ(w.SaveLines(dir / "plain/x.SUM"), "Cannot save x.SUM: Not a directory.")
        << "refused for root too";
    // A pipe of the test's own: a slip renames a file over it, not over a device.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("pipe", dir / "pipe.SUM");
    EXPECT_EQ(w.SaveLines(dir / "pipe.SUM"), "Cannot save pipe.SUM: it is not a regular file.");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "pipe.SUM"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));

    ::chmod((dir / "ro").c_str(), 0755);
    EXPECT_EQ(w.SaveLines(dir / "ro/OLD.SUM"), std::nullopt);
    EXPECT_EQ(ReadText(dir / "ro/old.sum"), "one\r\n\r\nthree\r\n");
    EXPECT_EQ(dir.entries("ro"), (std::vector<std::string>{"old.sum"}));
}

}  // namespace
