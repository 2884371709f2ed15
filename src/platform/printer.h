// The printer as a print job: lines handed to the host's print command.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Sends the lines, each followed by CR LF and nothing after the last, as the
// standard input of the host print command: "lp", else "lpr", looked up on
// the directories of searchPath (":"-separated, as PATH). The command is run
// without a shell and its own output goes to /dev/null. Returns nothing on
// success, else a text that says why the job failed: no print command, the
// command could not be started, or it ended with a failure.
std::optional<std::string> printLines(std::span<const std::string> lines,
                                      std::string_view searchPath);

// The same with the search path of the environment's PATH.
std::optional<std::string> printLines(std::span<const std::string> lines);

// The first executable regular file called name in the directories of
// searchPath (an empty entry is the current directory), or nothing.
std::optional<std::string> findOnPath(std::string_view name, std::string_view searchPath);

}  // namespace platform
