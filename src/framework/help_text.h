// The help for where the user is, made from the tables the program already
// has: the open dialog's fields, the status line's keys, the focused
// window's scroll keys and the menu tree with its hot keys.
#pragma once
#include <string>
#include <vector>

namespace framework {

class TProgram;

// Lines of code page 437 text, a key and what it does on each, none wider
// than `width`.
std::vector<std::string> contextHelp(TProgram& app, std::size_t width = std::string::npos);

}  // namespace framework
