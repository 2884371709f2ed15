// TALVEN: an editor for X-Wing pilot files.
#include <cstdio>
#include <optional>
#include <string>

#include "app/cli_output.h"
#include "app/command_line.h"
#include "app/pilot_app.h"
#include "platform/real_terminal.h"
#ifdef _WIN32
#include <vector>

#include "platform/windows_text.h"
#endif

namespace {

int run(int argc, char** argv) {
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

}  // namespace

#ifdef _WIN32
// The words as typed, whatever the system's code page: Windows gives them
// in UTF-16, the program keeps its text in UTF-8.
extern "C" int wmain(int argc, wchar_t** wideArgv) {
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.push_back(platform::windows_text::utf8(wideArgv[i]));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return run(argc, argv.data());
}
#else
int main(int argc, char** argv) {
    return run(argc, argv);
}
#endif
