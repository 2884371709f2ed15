// The printer as a print job: lines handed to the host's print command.
#pragma once
#include <sys/types.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// A print job that runs beside the caller's event loop: the print command
// ("lp", else "lpr", on the search path) gets the lines on its standard
// input, each followed by CR LF, as it reads them. Started without a shell,
// in a process group of its own, its output going to /dev/null. A job still
// running when the object goes is killed and waited for.
class PrintJob {
  public:
    // Null with the reason in error when there is no print command or it
    // could not be started. One job runs at a time.
    static std::unique_ptr<PrintJob> start(std::span<const std::string> lines,
                                           std::string_view searchPath, std::string& error);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // What to wait on until step() has something to do: the end of the
    // command, and its input while lines are left to send.
    std::vector<WakeSource> watched() const;
    // Sends what the command takes now and notes whether it has ended; true
    // once it has. Never blocks.
    bool step();
    bool ended() const { return ended_; }
    // Sends sig (SIGTERM, SIGKILL) to the command and what it started.
    void signal(int sig) const;
    // Once ended: nothing when the job succeeded, else why it failed.
    std::optional<std::string> failure() const;

  private:
    class ChildWatch;
    struct Started {};

  public:
    // Made by start() only.
    PrintJob(Started, std::unique_ptr<ChildWatch> watch, pid_t pid, std::string name,
             std::string data, int input);

  private:
    void feed();
    void closeInput();

    std::unique_ptr<ChildWatch> watch_;
    pid_t pid_;
    std::string name_;
    std::string data_;
    std::size_t sent_ = 0;
    int input_;
    int writeError_ = 0;
    bool ended_ = false;
    int status_ = 0;
};

// Runs a print job of the lines to its end: searchPath is ":"-separated, as
// PATH. Returns nothing on success, else a text that says why the job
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
