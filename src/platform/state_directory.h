// The folder where the program keeps files of its own between runs.
#pragma once
#include <string>
#include <vector>

#include "platform/host_files.h"

namespace platform {

// $XDG_STATE_HOME/talven, else $HOME/.local/state/talven; "" when neither
// gives an absolute path (a relative one would depend on where we run).
std::string stateDirectory(const char* xdgStateHome, const char* home);
// %LOCALAPPDATA%\talven on Windows; "" when the folder given is not absolute.
std::string windowsStateDirectory(const char* localAppData);

// From the environment: the first on POSIX, the second on Windows.
std::string stateDirectory();

// The places to try in turn: $XDG_STATE_HOME/talven, then
// $HOME/.local/state/talven (each only when absolute, once).
std::vector<std::string> stateDirectories(const char* xdgStateHome, const char* home);
std::vector<std::string> stateDirectories();  // from the environment

// Makes path and any folder above it that is missing, each with mode 0700.
// A folder that is there already is used only when it is this user's own
// and no one else may write in it; else the reason says why.
IoStatus makePrivateDirectories(const std::string& path);

}  // namespace platform
