#include "app/command_line.h"

#include <cstdio>
#include <string_view>

#include "app/summary_cli.h"

namespace app {

namespace {

constexpr std::string_view kUsage =
    "Usage: talven [PILOT[.PLT]]\n"
    "       talven --summary PILOT.PLT\n"
    "       talven --help | --version\n"
    "\n"
    "Edits an X-Wing pilot file (.PLT). Without a name, the open dialog comes up.\n"
    "--summary writes the career summary of a pilot file to standard output.\n";

}  // namespace

std::optional<int> RunCommandLineOnly(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    if (arg == "--version") {
        std::puts("TALVEN 3.0");
        return 0;
    }
    if (arg == "--summary") {
        if (argc < 3) {
            std::fputs("talven: --summary needs the name of a pilot file.\n", stderr);
            return 2;
        }
        return RunSummaryCli(argv[2]);
    }
    return std::nullopt;
}

}  // namespace app
