// The commands that run without the screen, each over its pilot files in
// turn: every file is reported on its own, and one that fails does not stop
// the others.
#pragma once
#include "app/cli_output.h"
#include "app/command_line.h"

namespace app {

// 0 when every file was done, 1 when any failed (its reason on standard
// error) or --check found a value out of range, 2 when a --set assignment
// is refused (then no file is touched). Stops early only when the output
// has failed.
int RunHeadless(const TCliOptions& options, TCliOutput& out);

}  // namespace app
