// The names Windows will not give a file, and the form of a long path that
// its file calls take. Pure text rules, so that they hold the same when
// checked on any host.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why Windows cannot keep a file called name (one component, no folder), in
// words for a message, or nothing when it can: a device's name (CON, PRN,
// AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$, in any case, with or
// without an extension), one of the characters < > : " | ? * or a control
// character, or a name that ends in a dot or a space (Windows would drop
// them and name another file).
std::optional<std::string> windowsNameProblem(std::string_view name);

// An absolute Windows path in the form the file calls take whatever its
// length: as it is while it is short, else behind the "\\?\" prefix
// ("\\?\UNC\" for a share), with every "/" made "\" since nothing is
// translated behind that prefix. Relative paths and paths that have the
// prefix already come back as they are.
std::string longPathForm(std::string_view path);

}  // namespace platform
