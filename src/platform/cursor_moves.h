// The shortest control string that takes the cursor from one cell to another.
#pragma once
#include <string>

#include "platform/terminal_codes.h"

namespace platform {

// From (fromX, fromY), where fromX < 0 means unknown, to (toX, toY): nothing
// when already there, else the shortest of an absolute move, a column or row
// move, relative steps and a carriage return followed by those.
std::string shortestMove(const TerminalCodes& codes, int fromX, int fromY, int toX, int toY);

}  // namespace platform
