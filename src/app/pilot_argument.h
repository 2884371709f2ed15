// A pilot file named on the command line, loaded for a command that runs
// without the screen, or the one-line reason it could not be.
#pragma once
#include <string>

#include "pilot/pilot_record.h"

namespace app {

struct TPilotArgument {
    bool loaded = false;
    pilot::TPilotRecord pilot{};
    std::string path;   // the file loaded (the name resolved ignoring case)
    std::string error;  // when not loaded: the reason, without "talven: "
};

enum class TPilotAccess { Read, ReadWrite };

// The name as the interactive start takes it: the file itself, else the
// name with ".PLT" (either matched ignoring case). ReadWrite is for a
// command that saves the file afterwards.
TPilotArgument LoadPilotArgument(const std::string& name, TPilotAccess access);

}  // namespace app
