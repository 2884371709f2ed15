// A program with a sample pilot and a scratch folder, for the tests of the
// summary window's output: shown, printed, written.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pilot/pilot_state.h"
#include "summary/summary_commands.h"
#include "summary/summary_window.h"
#include "support/harness.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

namespace test_support {

// Makes dir the current directory, the one the file dialog starts in.
class CwdOverride {
  public:
    explicit CwdOverride(const std::string& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    CwdOverride(const CwdOverride&) = delete;
    CwdOverride& operator=(const CwdOverride&) = delete;
    ~CwdOverride() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

class SummaryOutput : public ::testing::Test {
  protected:
    test_support::ScratchDir dir;
    Harness<> h;
    pilot::TPilotState state;

    SummaryOutput() {
        state.pilot = pilot::MakeSamplePilot();
        state.pilotFileName = dir / "Rookie.plt";
        state.pilotLoaded = true;
        std::filesystem::create_directory(dir / "bin");
    }

    summary::TSummaryWindow* Show() {
        summary::ShowSummary(*h.app, state);
        return summary::FindSummaryWindow(h.app->deskTop);
    }
    std::string TextOf(const summary::TSummaryWindow* w) const {
        std::string text;
        w->Viewer->WriteLines(text);
        return text;
    }
};

}  // namespace test_support
