// TALVEN: an editor for X-Wing pilot files.
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/pilot_app.h"
#include "platform/ncurses_terminal.h"

int main(int argc, char** argv) {
    std::optional<std::string> pilot;
    if (auto code = app::RunCommandLineOnly(argc, argv, pilot)) return *code;

    std::string error;
    std::unique_ptr<platform::Terminal> terminal = platform::openRealTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "talven: %s\n", error.c_str());
        return 2;
    }
    {
        app::TPilotApp pilotApp(*terminal, pilot);
        pilotApp.run();
        pilotApp.shutDown();
    }
    return 0;
}
