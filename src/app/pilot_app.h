// The application object of the system: it owns the pilot in memory, turns
// the system's commands into operations and keeps their enabled state in
// step with the pilot.
#pragma once
#include <optional>
#include <string>

#include "framework/program.h"
#include "pilot/pilot_state.h"

namespace app {

class TPilotApp : public framework::TProgram {
  public:
    // firstArg: the first command-line argument, if any.
    TPilotApp(platform::Terminal& terminal, std::optional<std::string> firstArg);

    pilot::TPilotState state;
    pilot::TPilotRecord& pilot = state.pilot;
    std::string& pilotFileName = state.pilotFileName;

    void getEvent(framework::TEvent& event) override;
    void handleEvent(framework::TEvent& event) override;
    void idle() override;
    framework::TPalette getPalette() const override;
    void outOfMemory() override;
    // Shown once more at the end of the run.
    void shutDown() override;
    // Unsaved edits go to a recovery copy; says where, or why none was written.
    std::string ending(platform::EndReason reason) override;

    std::unique_ptr<framework::TDeskTop> initDeskTop(framework::TRect bounds) override;
    std::unique_ptr<framework::TStatusLine> initStatusLine(framework::TRect bounds) override;
    std::unique_ptr<framework::TMenuBar> initMenuBar(framework::TRect bounds) override;

    // Operations of the system's commands.
    void ShowAbout();
    // The keys of where the user is, over whatever is open.
    void ShowHelp();
    void LoadPilot();
    void OpenPilot();
    void SavePilot();
    void SavePilotAs();
    // The editors and the summary are in the command table (command_table.h).

  private:
    bool dispatch(std::uint16_t command);
    bool editsDropped_ = false;  // "No" at the quit prompt
};

}  // namespace app
