// Names of keys as the help and the menus write them: "F3", "Alt+X", "Ctrl+PgUp".
#pragma once
#include <cstdint>
#include <string>

namespace framework {

// The name of a PC key code; empty for a code without one.
std::string keyName(std::uint16_t keyCode);

}  // namespace framework
