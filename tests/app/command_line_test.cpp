/*
 * Tests the command line in three layers: ParseCommandLine alone on lists of arguments, the help
 * and version texts, and, where TALVEN_BINARY is defined, the program itself with its status and
 * both outputs. The parser's error is the bare message; the program puts "talven: " before it and
 * a line pointing to --help after it, which the last tests check. Most parser cases are rows of a
 * table, and each row is traced so that a failure shows its arguments.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/app/cli_run.h"

namespace {

using app::ParseCommandLine;
using app::TCliCommand;
using test_support::RunCli;
using test_support::ScratchDir;

// Puts a program name in front, as main receives it, so that the tables list just what the user
// types. The list is taken by value and the table's row stays as it was.
std::vector<std::string> Args(std::vector<std::string> rest) {
    rest.insert(rest.begin(), "/usr/bin/talven");
    return rest;
}

// An empty error marks a row that must be accepted. Arguments are read from left to right: "-hq"
// stops at the help and never meets the q, while "--bogus" before "--help" is still refused. A
// shortened name counts if it fits one option, and the message then gives the full name, as for
// "--hel=x". After "--" everything is a pilot name, so "--check" there neither clashes with
// --revive nor leaves it without a name.
TEST(CommandLineParser, RefusesWhatItCannotRunAndSaysWhy) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus=1", "A"}, "unrecognized option '--bogus=1'"},
        {{"-q"}, "invalid option -- 'q'"},
        {{"-hq"}, ""},  // help comes first and ends the reading
        {{"--json=yes", "A"}, "option '--json' doesn't allow an argument"},
        {{"--help=x"}, "option '--help' doesn't allow an argument"},
        {{"--hel=x"}, "option '--help' doesn't allow an argument"},
        {{"A", "--set"}, "option '--set' requires an argument"},
        {{"--s", "A"}, "option '--s' is ambiguous; possibilities: '--summary' '--set'"},
        {{"A", "B"}, "only one pilot file can be edited at a time"},
        {{"--", "A", "-B"}, "only one pilot file can be edited at a time"},
        {{"--json"}, "--json needs the name of a pilot file"},
        {{"--set", "profile.rank=1"}, "--set needs the name of a pilot file"},
        {{"--revive", "--", "--check"}, ""},
        {{"--json", "--check", "A"}, "--json and --check cannot be used together"},
        {{"--set", "a=1", "--revive", "A"}, "--set and --revive cannot be used together"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const app::TCliParse p = ParseCommandLine(Args(c.args));
        EXPECT_EQ(p.error, c.error);
        // Exactly one of the two is given: options on success, a message on failure.
        EXPECT_EQ(p.options.has_value(), c.error.empty());
    }
}

// Options and names may be mixed, and each list keeps the order typed. "--set=b=x=y" is split at
// its first "=" only, leaving the assignment "b=x=y". A lone "-" is a name. Help and version end
// the reading and drop the pilots already seen, so "A", "B" before "--help" is not refused as two
// files to edit.
TEST(CommandLineParser, ReadsCommandsAssignmentsAndPilotsInOrder) {
    const struct {
        std::vector<std::string> args;
        TCliCommand command;
        std::vector<std::string> assignments, pilots;
    } cases[] = {
        {{}, TCliCommand::Edit, {}, {}},
        {{"--", "-x.PLT"}, TCliCommand::Edit, {}, {"-x.PLT"}},
        {{"ROOKIE", "--json"}, TCliCommand::Json, {}, {"ROOKIE"}},
        {{"--sum", "A", "B"}, TCliCommand::Summary, {}, {"A", "B"}},
        {{"--set", "a=1", "A", "--set=b=x=y", "--", "--json"},
         TCliCommand::Set,
         {"a=1", "b=x=y"},
         {"A", "--json"}},
        {{"--revive", "-", "A"}, TCliCommand::Revive, {}, {"-", "A"}},
        {{"--check", "A"}, TCliCommand::Check, {}, {"A"}},
        {{"A", "B", "--help", "--bogus"}, TCliCommand::Help, {}, {}},
        {{"-h"}, TCliCommand::Help, {}, {}},
        {{"--vers", "--json"}, TCliCommand::Version, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const app::TCliParse p = ParseCommandLine(Args(c.args));
        // Fatal on failure, because the lines below dereference the options.
        ASSERT_TRUE(p.options.has_value()) << p.error;
        EXPECT_EQ(p.options->command, c.command);
        EXPECT_EQ(p.options->assignments, c.assignments);
        EXPECT_EQ(p.options->pilots, c.pilots);
    }
}

TEST(CommandLineTexts, HelpListsEveryOptionWithinEightyColumns) {
    const std::string help = app::UsageText();
    // The two blanks on each side demand an entry in the option list; a mention within a sentence
    // does not count.
    for (const char* option : {"--summary", "--json", "--set NAME=VALUE", "--revive", "--check",
                               "-h, --help", "--version"})
        EXPECT_NE(help.find("  " + std::string(option) + "  "), std::string::npos) << option;
    std::istringstream lines(help);
    // Records that an example with a bracket was found at all; without it the quoting check would
    // pass on a help text that has none.
    bool bracketExample = false;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 80u) << line;
        // An example's name with brackets is quoted: a shell may take it for a pattern.
        if (line.starts_with("  talven ") && line.find('[') != std::string::npos) {
            bracketExample = true;
            // Without a quote find returns npos, the largest value, and the comparison fails as it
            // should.
            EXPECT_LT(line.find('\''), line.find('[')) << line;
        }
    }
    EXPECT_TRUE(bracketExample);
    // rfind from position 0 can match at the start only, so this tests a prefix.
    EXPECT_EQ(help.rfind("Usage: talven [OPTION]... [PILOT[.PLT]]\n", 0), 0u);
}

TEST(CommandLineTexts, VersionComesFromTheBuild) {
    const std::string version = app::VersionText();
    // TALVEN_VERSION is a string literal joined to its neighbours at compile time. The line end
    // after it keeps a longer version number from matching.
    EXPECT_EQ(version.rfind("talven " TALVEN_VERSION "\n", 0), 0u) << version;
    EXPECT_NE(version.find("NO WARRANTY"), std::string::npos);
    EXPECT_NE(version.find("MIT licence"), std::string::npos);
}

#ifdef TALVEN_BINARY

TEST(CommandLineProgram, UsageErrorsGoToStandardErrorWithStatusTwo) {
    ScratchDir dir;
    for (const char* command : {"talven --bogus", "talven -q ROOKIE", "talven A B"}) {
        SCOPED_TRACE(command);
        const auto r = RunCli(dir, command);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::string tryHelp = "Try 'talven --help' for more information.\n";
        // Guards the subtraction below, which would wrap round if the output were shorter than the
        // hint.
        ASSERT_GT(r.err.size(), tryHelp.size());
        EXPECT_EQ(r.err.rfind("talven: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - tryHelp.size()), tryHelp);
        // Two line ends: one for the message, one for the hint.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    }
    EXPECT_EQ(RunCli(dir, "talven --bogus").err,
              "talven: unrecognized option '--bogus'\n"
              "Try 'talven --help' for more information.\n");
}

TEST(CommandLineProgram, HelpAndVersionOnStandardOutput) {
    ScratchDir dir;
    const auto help = RunCli(dir, "talven --help");
    EXPECT_EQ(help.status, 0);
    // Compared with the function's own text, so the program may add nothing around it.
    EXPECT_EQ(help.out, app::UsageText());
    EXPECT_EQ(help.err, "");
    const auto version = RunCli(dir, "talven --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, app::VersionText());
}

#endif

}  // namespace
