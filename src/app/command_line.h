// The command line: GNU style options, the usage and version texts, and the
// commands that run without the screen.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class TCliCommand { Edit, Help, Version, Names, Summary, Json, Set, Revive, Check };

struct TCliOptions {
    TCliCommand command = TCliCommand::Edit;
    std::vector<std::string> assignments;  // each --set NAME=VALUE, in the order given
    std::vector<std::string> pilots;       // the operands, in the order given
};

// The options, or the reason the command line is refused (without the
// "talven: " prefix); a refusal exits with status 2.
struct TCliParse {
    std::optional<TCliOptions> options;
    std::string error;
};

// args[0] is the program's name as started; it does not show in messages.
TCliParse ParseCommandLine(const std::vector<std::string>& args);

// The --help text: every option in GNU layout, each line under 80 columns.
std::string UsageText();
// The --version text: name, version and the licence line.
std::string VersionText();
// The --names text: every NAME that --set takes, one a line, as --json names them.
std::string NamesText();

// The exit code when the arguments were handled without the screen, else
// nullopt; then edit holds the pilot to open, if one was named.
std::optional<int> RunCommandLineOnly(int argc, char** argv, std::optional<std::string>& edit);

}  // namespace app
