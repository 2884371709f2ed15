// Runs the program's command line without a terminal, as a script would,
// in a scratch directory, with standard output and error caught in files
// there. On POSIX hosts the real program runs from a shell; on Windows the
// same command line runs in this process, through the program's own entry.
#pragma once
#ifdef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/stream_capture.h"
#else
#include "support/shell_run.h"
#endif

#include <string>
#include <utility>

#include "support/temp_folder.h"

namespace test_support {

struct TCliRun {
    int status = -1;  // the program's exit status
    std::string out, err;
};

#ifdef _WIN32

namespace cli_run {

// The words of a command of plain words and '...' quotes; nothing where it
// holds any other shell syntax, which only a shell takes.
inline std::optional<std::vector<std::string>> Words(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const std::size_t end = command.find('\'', i + 1);
            if (end == std::string::npos) return std::nullopt;
            word += command.substr(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (std::string_view("\"$`\\<>|&;()*?[~=").find(c) != std::string_view::npos &&
                   !(c == '=' && inWord)) {
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace cli_run

// command is a command line of plain words in which "talven" names the
// program, as a shell would run it.
inline TCliRun RunCli(const ScratchDir& dir, const std::string& command) {
    namespace fs = std::filesystem;
    TCliRun run;
    auto words = cli_run::Words(command);
    if (!words || words->empty() || words->front() != "talven") {
        ADD_FAILURE() << "not a command line of plain words: " << command;
        return run;
    }
    std::vector<char*> argv;
    for (std::string& w : *words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const fs::path started = fs::current_path();
    fs::current_path(pathOf(dir.path()));
    std::optional<std::string> edit;
    std::optional<int> code;
    {
        const StreamToFile out(stdout, dir / ".out"), err(stderr, dir / ".err");
        code = app::RunCommandLineOnly(static_cast<int>(words->size()), argv.data(), edit);
    }
    fs::current_path(started);
    if (!code) ADD_FAILURE() << "the command line opens the screen: " << command;
    run.status = code.value_or(-1);
    run.out = ReadText(dir / ".out");
    run.err = ReadText(dir / ".err");
    std::error_code ec;
    fs::remove(pathOf(dir / ".out"), ec);
    fs::remove(pathOf(dir / ".err"), ec);
    return run;
}

#else

// command is a shell command in which "talven" names the program; its
// standard output goes to a file unless the command redirects it itself.
inline TCliRun RunCli(const ScratchDir& dir, const std::string& command) {
    TShellRun shell = RunShell(dir, command);
    return {shell.status, std::move(shell.out), std::move(shell.err)};
}

#endif

}  // namespace test_support
