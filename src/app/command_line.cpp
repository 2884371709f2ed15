/*
 * Turns the program's arguments into a command with its assignments and pilots, and carries out
 * the commands that need no screen. RunCommandLineOnly hands the words to ParseCommandLine, which
 * loops over getopt_long and words the refusals itself. A refusal ends with status 2, an edit goes
 * back to the caller as nullopt, and the other commands write through one TCliOutput, whose finish
 * gives the exit status. getopt keeps its place in globals, so two parses must not run at the same
 * time.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <array>
#include <string_view>

#include "app/cli_output.h"
#include "app/headless_commands.h"
#include "editors/record_fields.h"
#include "platform/shell_quote.h"

#ifndef TALVEN_VERSION
#error "TALVEN_VERSION comes from the build"
#endif

namespace app {

namespace {

// Long options without a short form get values past every character.
enum : int { kVersion = 256, kNames, kSummary, kJson, kSet, kRevive, kCheck };

// The null flag pointer makes getopt_long return the last member, so those values must differ from
// each other and from ':' and '?'. The row of nulls ends the table; loops over it must skip that
// row.
constexpr std::array<option, 9> kOptions{{
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"names", no_argument, nullptr, kNames},
    {"summary", no_argument, nullptr, kSummary},
    {"json", no_argument, nullptr, kJson},
    {"set", required_argument, nullptr, kSet},
    {"revive", no_argument, nullptr, kRevive},
    {"check", no_argument, nullptr, kCheck},
    {nullptr, 0, nullptr, 0},
}};

constexpr std::string_view kUsage =
    "Usage: talven [OPTION]... [PILOT[.PLT]]\n"
    "  or:  talven COMMAND... PILOT[.PLT]...\n"
    "Edit an X-Wing pilot file on the full screen; without PILOT the open dialog\n"
    "comes up. A COMMAND works without the screen, on each PILOT in turn.\n"
    "\n"
    "Commands:\n"
    "      --summary         write the career summary of each PILOT\n"
    "      --json            write every value of each PILOT as JSON (an array\n"
    "                          when more than one PILOT is named)\n"
    "      --set NAME=VALUE  change the value NAME (as --json names it, such as\n"
    "                          profile.rank or tours[2].missions[4].score) and save;\n"
    "                          may be given more than once\n"
    "      --revive          revive each captured or killed PILOT and save it\n"
    "      --check           tell whether each PILOT is a pilot file with every\n"
    "                          value within what the editors accept\n"
    "\n"
    "Other options:\n"
    "  -h, --help            display this help and exit\n"
    "      --version         output version information and exit\n"
    "      --names           list every NAME that --set takes and exit\n"
    "\n"
    "PILOT is found ignoring case, and with .PLT added when it was named without.\n"
    "Use -- before a PILOT whose name begins with '-'.\n"
    "\n"
    "Examples (quote a NAME with brackets, which a shell may take for a pattern):\n"
    "  talven --set profile.rank=Captain ROOKIE.PLT\n"
    "  talven --set 'tours[2].missions[4].score=50000' ROOKIE.PLT\n"
    "\n"
    "Exit status: 0 when every PILOT was done, 1 when any failed (or --check found\n"
    "a value out of range), 2 when the command line is wrong.\n";

constexpr std::string_view kLicence =
    "Copyright (c) 2026 The TALVEN authors.\n"
    "Released under the MIT licence: you may use, copy, change and share it.\n"
    "There is NO WARRANTY, to the extent permitted by law; keep a copy of your\n"
    "pilot files.\n";

std::string_view CommandOption(TCliCommand command) {
    switch (command) {
        case TCliCommand::Summary:
            return "--summary";
        case TCliCommand::Json:
            return "--json";
        case TCliCommand::Set:
            return "--set";
        case TCliCommand::Revive:
            return "--revive";
        case TCliCommand::Check:
            return "--check";
        default:
            return "";
    }
}

// Gets what is left once ParseCommandLine has dealt with help, version, names and the errors, so
// the default stands for kCheck alone. A new command option without its own case here would run as
// --check.
TCliCommand CommandOf(int option) {
    switch (option) {
        case kSummary:
            return TCliCommand::Summary;
        case kJson:
            return TCliCommand::Json;
        case kSet:
            return TCliCommand::Set;
        case kRevive:
            return TCliCommand::Revive;
        default:
            return TCliCommand::Check;
    }
}

std::string LongName(int value) {
    for (const option& o : kOptions)
        if (o.name != nullptr && o.val == value) return std::string("--") + o.name;
    return std::string("-") + static_cast<char>(value);
}

// The message for an option that getopt_long refused; argument is the word
// it was reading.
std::string RefusedOption(int optionValue, std::string_view argument) {
    // A long option's value may be a letter (--help is 'h'): the word tells which was read.
    if (optionValue > 0xFF || (optionValue != 0 && argument.starts_with("--")))
        return "option '" + LongName(optionValue) + "' doesn't allow an argument";
    if (optionValue != 0)
        return "invalid option -- " + platform::shellQuoted(std::string(1, char(optionValue)),
                                                            platform::QuoteWhen::Always);
    // Keeps the part between the dashes and any '=': in --s=1 the '=' is at 3, so one character,
    // s, is taken. Without '=' the count is huge and substr stops at the end of the word. A word
    // shorter than two characters would make substr throw.
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    std::string matches;
    int count = 0;
    for (const option& o : kOptions)
        if (o.name != nullptr && std::string_view(o.name).starts_with(name)) {
            matches += " '--" + std::string(o.name) + "'";
            ++count;
        }
    const std::string shown = platform::shellQuoted(argument, platform::QuoteWhen::Always);
    // getopt_long accepts a prefix that fits one option, so --sum works as --summary; --s fits
    // both summary and set, and both are listed in table order.
    if (count > 1) return "option " + shown + " is ambiguous; possibilities:" + matches;
    return "unrecognized option " + shown;
}

TCliParse Refused(std::string text) {
    return {std::nullopt, std::move(text)};
}

// What the operands may be for the command chosen.
std::string OperandError(const TCliOptions& o) {
    if (o.command == TCliCommand::Edit)
        return o.pilots.size() > 1 ? "only one pilot file can be edited at a time" : "";
    if (o.pilots.empty())
        return std::string(CommandOption(o.command)) + " needs the name of a pilot file";
    return "";
}

}  // namespace

// The operands are judged after the last option, because the command may follow its pilots: 'A B
// --json' is accepted, 'A B' alone is refused. --help, --version and --names return as soon as
// they are met, so a mistake before one of them is refused and one after it goes unread.
TCliParse ParseCommandLine(const std::vector<std::string>& args) {
    // getopt_long reorders its vector, so it gets copies.
    std::vector<std::string> words = args.empty() ? std::vector<std::string>{"talven"} : args;
    // These pointers lead into words, which must neither grow nor be reassigned while argv or
    // optarg is in use. getopt_long swaps the pointers, not the strings.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    TCliOptions o;
    // Keeps getopt_long from printing on standard error itself; the refusals are returned as text
    // and go out through ReportError.
    opterr = 0;
    optind = 0;  // starts getopt afresh
    for (;;) {
        // The leading ':' has a missing value reported as ':' rather than '?', which keeps a bare
        // --set at the end apart from an unknown option.
        const int c = getopt_long(argc, argv.data(), ":h", kOptions.data(), nullptr);
        if (c == -1) break;
        if (c == 'h') return {TCliOptions{TCliCommand::Help, {}, {}}, ""};
        if (c == kVersion) return {TCliOptions{TCliCommand::Version, {}, {}}, ""};
        if (c == kNames) return {TCliOptions{TCliCommand::Names, {}, {}}, ""};
        if (c == ':') {
            // The getopt_long of the BSDs and mingw-w64 says ':' of an argument
            // given to an option that takes none, too.
            const std::string_view word = argv[std::size_t(optind - 1)];
            if (word.starts_with("--") && word.find('=') != std::string_view::npos)
                return Refused(RefusedOption(optopt, word));
            return Refused("option '" + LongName(optopt) + "' requires an argument");
        }
        if (c == '?') return Refused(RefusedOption(optopt, argv[std::size_t(optind - 1)]));
        const TCliCommand command = CommandOf(c);
        // The same command may come again, which is how several --set add up; a different second
        // one is refused, as in --set a=1 --json.
        if (o.command != TCliCommand::Edit && o.command != command)
            return Refused(std::string(CommandOption(o.command)) + " and " +
                           std::string(CommandOption(command)) + " cannot be used together");
        o.command = command;
        if (c == kSet) o.assignments.emplace_back(optarg);
    }
    // getopt_long has moved the operands behind the options by now, so optind is at the first of
    // them; 'A --json B' gives A and B in that order.
    for (int i = optind; i < argc; ++i) o.pilots.emplace_back(argv[static_cast<std::size_t>(i)]);
    if (std::string error = OperandError(o); !error.empty()) return Refused(error);
    return {std::move(o), ""};
}

std::string UsageText() {
    return std::string(kUsage);
}

std::string VersionText() {
    return "talven " TALVEN_VERSION "\n" + std::string(kLicence);
}

std::string NamesText() {
    const editors::TRecordFields fields;
    std::string text;
    for (const editors::TRecordField& f : fields.all())
        if (f.kind != editors::TFieldKind::Label) text += f.path + "\n";
    return text;
}

std::optional<int> RunCommandLineOnly(int argc, char** argv, std::optional<std::string>& edit) {
    const TCliParse parsed = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!parsed.options) {
        ReportError(parsed.error);
        std::fputs("Try 'talven --help' for more information.\n", stderr);
        return 2;
    }
    const TCliOptions& o = *parsed.options;
    if (o.command == TCliCommand::Edit) {
        if (!o.pilots.empty()) edit = o.pilots.front();
        return std::nullopt;
    }
    // Comes after the return for Edit, so the screen does not start with these signal settings. As
    // the constructor's argument, the call is done before anything can be written.
    TCliOutput out(stdout, PrepareStandardStreams());
    if (o.command == TCliCommand::Help) {
        // The result of write can be ignored: out remembers the failure and finish turns it into
        // the exit status.
        out.write(UsageText());
        return out.finish(0);
    }
    if (o.command == TCliCommand::Version) {
        out.write(VersionText());
        return out.finish(0);
    }
    if (o.command == TCliCommand::Names) {
        out.write(NamesText());
        return out.finish(0);
    }
    // A --set with an unknown NAME or a refused value gets past the parser; RunHeadless finds it
    // and returns 2 for it as well.
    return out.finish(RunHeadless(o, out));
}

}  // namespace app
