// Standard output of the commands that run without the screen. A write that
// fails is an error with its reason; a reader that has gone away (a closed
// pipe) ends the output quietly.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// The exit status of a program whose reader closed the pipe, as the
// default action of SIGPIPE would give it.
inline constexpr int kReaderGoneStatus = 128 + 13;

// Readies the standard streams for the commands: SIGPIPE is ignored, so a
// closed pipe shows as a failed write (SIGXFSZ too, so a file size limit
// fails a save rather than ending the command half way through it), and a closed standard
// descriptor is held open on /dev/null, so no file opened later (a pilot's temporary copy) takes
// its number. On Windows the streams are made binary (NUL stands in for a closed one). True when
// standard output was closed.
bool PrepareStandardStreams();

class TCliOutput {
  public:
    // closed: standard output was closed before the program started.
    explicit TCliOutput(std::FILE* to = stdout, bool closed = false);

    // Writes and flushes; false once the output has failed or its reader left.
    bool write(std::string_view text);
    // True while the output still works.
    bool ok() const { return error_ == 0; }
    // True when the output goes to a terminal, which acts on control bytes.
    bool terminal() const { return terminal_; }

    // The program's exit status given the one the command reached: 1 after a
    // write error, which is reported on standard error; kReaderGoneStatus,
    // quietly, when the reader left.
    int finish(int code);

  private:
    std::FILE* to_;
    int error_ = 0;  // errno of the first failed write
    bool terminal_ = false;
};

// "talven: TEXT\n", and the same written to standard error.
std::string ErrorLine(const std::string& text);
void ReportError(const std::string& text);

}  // namespace app
