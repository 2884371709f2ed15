// TALVEN: an editor for X-Wing pilot files.
#include <cstdio>
#include <optional>
#include <string>

#include "app/cli_output.h"
#include "app/command_line.h"
#include "app/pilot_app.h"
#include "platform/real_terminal.h"

int main(int argc, char** argv) {
    std::optional<std::string> pilot;
    if (auto code = app::RunCommandLineOnly(argc, argv, pilot)) return *code;

    std::string error;
    std::unique_ptr<platform::Terminal> terminal = platform::openRealTerminal(error);
    if (!terminal) {
        std::fputs(app::ErrorLine(error).c_str(), stderr);
        return 2;
    }
    try {
        app::TPilotApp pilotApp(*terminal, pilot);
        pilotApp.run();
        pilotApp.shutDown();
    } catch (const framework::TProgramEnded& ended) {
        // Said once the terminal is ours no longer, where it stays readable.
        terminal.reset();
        std::fputs(ended.farewell.c_str(), stderr);
        return ended.end.exitStatus;
    }
    return 0;
}
