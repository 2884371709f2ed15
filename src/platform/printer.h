// The printer as a print job: lines handed to the host's print command.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// A print job that runs beside the caller's event loop. On POSIX hosts the
// print command ("lp", else "lpr", on the search path) gets the lines on its
// standard input, each followed by CR LF, as it reads them; it is started
// without a shell, in a process group of its own, its output going to
// /dev/null. On Windows the lines go to the default printer through the
// spooler. A job still running when the object goes is stopped and waited
// for.
class PrintJob {
  public:
    // Null with the reason in error when there is no way to print or the job
    // could not be started. One job runs at a time.
    static std::unique_ptr<PrintJob> start(std::span<const std::string> lines,
                                           std::string_view searchPath, std::string& error);
    virtual ~PrintJob() = default;

    // What to wait on until step() has something to do: the end of the job,
    // and the command's input while lines are left to send.
    virtual std::vector<WakeSource> watched() const = 0;
    // Sends what the job takes now and notes whether it has ended; true once
    // it has. Never blocks.
    virtual bool step() = 0;
    virtual bool ended() const = 0;
    // Asks the job to stop (the print command and what it started get
    // SIGTERM), or makes it (SIGKILL).
    enum class Stop { Ask, Force };
    virtual void stop(Stop how) = 0;
    // Once ended: nothing when the job succeeded, else why it failed.
    virtual std::optional<std::string> failure() const = 0;
};

// Runs a print job of the lines to its end: searchPath is ":"-separated, as
// PATH (the spooler needs none). Returns nothing on success, else a text that says why the job
// failed: no print command, the command could not be started, or it ended
// with a failure.
std::optional<std::string> printLines(std::span<const std::string> lines,
                                      std::string_view searchPath);

// The same with printSearchPath().
std::optional<std::string> printLines(std::span<const std::string> lines);

// Where the print command is looked for: the environment's PATH, or the
// usual directories where it is unset.
std::string printSearchPath();

// The first executable regular file called name in the directories of
// searchPath (an empty entry is the current directory), or nothing.
std::optional<std::string> findOnPath(std::string_view name, std::string_view searchPath);

}  // namespace platform
