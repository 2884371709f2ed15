// Runs the real program without a terminal, as a script would: a shell
// command line in a scratch directory, with standard output and error caught
// in files there.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace test_support {

struct TShellRun {
    int status = -1;  // the shell's exit status
    std::string out, err;
};

// command is a shell command in which "talven" names the program; its
// standard output goes to a file unless the command redirects it itself.
inline TShellRun RunShell(const ScratchDir& dir, const std::string& command) {
    const std::string line = "cd '" + dir.path() +
                             "' && talven() { '" TALVEN_BINARY "' \"$@\"; } && { " + command +
                             " ; } >'" + (dir / ".out") + "' 2>'" + (dir / ".err") + "' </dev/null";
    const int raw = std::system(line.c_str());
    TShellRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(dir / ".out");
    run.err = ReadText(dir / ".err");
    std::remove((dir / ".out").c_str());
    std::remove((dir / ".err").c_str());
    return run;
}

}  // namespace test_support
