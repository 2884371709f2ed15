// The folder where the program keeps files of its own between runs.
#pragma once
#include <string>

#include "platform/host_files.h"

namespace platform {

// $XDG_STATE_HOME/talven, else $HOME/.local/state/talven; "" when neither
// gives an absolute path (a relative one would depend on where we run).
std::string stateDirectory(const char* xdgStateHome, const char* home);
std::string stateDirectory();  // from the environment

// Makes path and any folder above it that is missing, each with mode 0700.
IoStatus makePrivateDirectories(const std::string& path);

}  // namespace platform
