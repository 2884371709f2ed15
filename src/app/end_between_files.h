// The commands that write pilot files end on a signal (on Windows: Ctrl+C,
// Ctrl+Break, a closed console window) only between files: a save is never
// cut off half way, its temporary file left behind.
#pragma once
#include <csignal>
#include <vector>

namespace app {

class TEndBetweenFiles {
  public:
    // The signals that would end the program are noted from now on (those
    // ignored when it started, as under nohup, stay ignored).
    TEndBetweenFiles();
    // Their actions as they were; a signal noted meanwhile then ends the
    // program as it would have at once.
    ~TEndBetweenFiles();
    TEndBetweenFiles(const TEndBetweenFiles&) = delete;
    TEndBetweenFiles& operator=(const TEndBetweenFiles&) = delete;

    // True once such a signal came: stop before the next file.
    bool ending() const;

#ifndef _WIN32
  private:
    struct Saved {
        int signal;
        struct sigaction action;
    };
    std::vector<Saved> saved_;
#endif
};

}  // namespace app
