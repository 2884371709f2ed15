// The signals whose default action ends the program without a crash:
// SIGTERM, SIGHUP, SIGINT and every other of their kind.
#pragma once
#include <vector>

namespace platform {

std::vector<int> endingSignals();

}  // namespace platform
