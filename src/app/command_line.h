// What the command line does without a screen: usage, version and the
// summary for scripts.
#pragma once
#include <optional>

namespace app {

// The exit code when the arguments were handled without the screen, else nullopt.
std::optional<int> RunCommandLineOnly(int argc, char** argv);

}  // namespace app
