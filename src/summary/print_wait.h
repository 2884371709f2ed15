// Printing that leaves the event loop running: the print command is waited
// for together with the terminal, and one that takes long can be cancelled.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace framework {
class TProgram;
}

namespace summary {

enum class PrintEnd { Done, Failed, Cancelled };

struct PrintOutcome {
    PrintEnd end = PrintEnd::Done;
    std::string message;  // for the box that follows, unless Done
};

// Hands lines to the print command found on searchPath and runs the event
// loop until the command ends. After a second a box says that the print
// command is awaited; its Cancel (or Esc) ends the command, with SIGTERM and,
// a second later, SIGKILL.
PrintOutcome PrintAndWait(framework::TProgram& app, std::span<const std::string> lines,
                          std::string_view searchPath);

}  // namespace summary
