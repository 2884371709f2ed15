#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/desktop.h"
#include "pilot/commands.h"
#include "pilot/sample_pilot.h"
#include "platform/file_test_support.h"
#include "platform/keys.h"
#include "summary/summary_commands.h"
#include "summary/summary_report.h"
#include "summary/summary_window.h"
#include "support/harness.h"

using namespace platform;
using test_support::ScratchDir;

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

std::string ReadText(const std::string& path) {
    const auto bytes = test_support::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteScript(const std::string& path, const std::string& body) {
    // The search path of the test holds only the stand-in's own directory.
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}

class SummaryOutput : public ::testing::Test {
  protected:
    ScratchDir dir;
    Harness<> h;
    TPilotState state;

    SummaryOutput() {
        state.pilot = MakeSamplePilot();
        state.pilotFileName = dir / "Rookie.plt";
        state.pilotLoaded = true;
        std::filesystem::create_directory(dir / "bin");
    }

    // A print command that keeps what it is sent in the file "job".
    void InstallRecordingPrinter() { WriteScript(dir / "bin/lp", "cat > '" + (dir / "job") + "'"); }
    bool Printed() const { return std::filesystem::exists(dir / "job"); }

    TSummaryWindow* Show() {
        ShowSummary(*h.app, state);
        return FindSummaryWindow(h.app->deskTop);
    }
    std::string TextOf(const TSummaryWindow* w) const {
        std::string text;
        w->Viewer->WriteLines(text);
        return text;
    }
};

TEST_F(SummaryOutput, WindowLinesGoOutWithCrLfAfterEachAndNothingMore) {
    TSummaryWindow* w = Show();
    ASSERT_NE(w, nullptr);
    const auto report = BuildSummaryReport(state.pilot, state.pilotFileName);
    EXPECT_EQ(TextOf(w), SummaryText(report));
    EXPECT_EQ(TextOf(w).substr(TextOf(w).size() - 82), "\r\n" + std::string(78, '-') + "\r\n");

    TSummaryWindow small(TRect(0, 0, 30, 10));
    for (const char* line : {"a", "", "b  ", ""}) small.AddLine(line);
    std::string text;
    small.Viewer->WriteLines(text);
    EXPECT_EQ(text, "a\r\n\r\nb  \r\n\r\n");
}

TEST_F(SummaryOutput, PrintAnsweredNoOrEscPrintsNothing) {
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

TEST_F(SummaryOutput, PrintAnsweredYesSendsTheFrontWindowsLines) {
    PathOverride path(dir / "bin");
    InstallRecordingPrinter();
    TSummaryWindow* first = Show();
    state.pilot.todPoints = 77;
    TSummaryWindow* second = Show();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(TextOf(first), TextOf(second));

    h.term.key(kbEnter);  // Yes is the default button
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_TRUE(ReadText(dir / "job") == TextOf(second));

    first->select();
    h.term.type("y");
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_TRUE(ReadText(dir / "job") == TextOf(first));
    h.flush();
    EXPECT_FALSE(h.term.contains(" Error ")) << "no message after a good job";
}

TEST_F(SummaryOutput, PrintFailuresAreReportedInAnErrorBox) {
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
        h.term.then([&] {
            EXPECT_TRUE(h.term.contains(" Error ")) << h.term.dump();
            EXPECT_TRUE(h.term.contains(c.message)) << h.term.dump();
        });
        h.term.key(kbEnter);
        EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
        EXPECT_TRUE(h.term.scriptEmpty());
    }
}

TEST_F(SummaryOutput, WithoutASummaryWindowNothingIsAsked) {
    PathOverride path(dir / "bin");
    InstallRecordingPrinter();
    auto other = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Other", wnNoNumber);
    h.app->insertWindow(std::move(other));
    // Any question would ask for input that the script does not have.
    EXPECT_TRUE(h.runModal([&] { PrintSummary(*h.app); }));
    EXPECT_FALSE(Printed());
}

}  // namespace
