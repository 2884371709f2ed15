// The commands without the screen where only POSIX hosts show it: names
// made in a shell, permission bits, a file size limit, signals and a device
// that takes no byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "support/app/cli_run.h"
#include "support/app/headless_pilots.h"
#include "support/posix_files.h"
#include "support/sample_pilot.h"

using namespace pilot;
using test_support::BytesOf;
using test_support::CraftedPilot;
using test_support::HeadlessCommands;
using test_support::RunCli;
using test_support::writeBytes;

namespace {

// A name or word with control bytes could drive the terminal that shows the
// message or the result; it is quoted as a shell would read it back.
TEST_F(HeadlessCommands, ControlBytesInNamesAreQuotedOnStandardOutputAndError) {
    writeBytes(dir / "A\x1b.PLT", std::vector<std::uint8_t>(10, 0));
    writeBytes(dir / "R\x1b[2J.PLT", BytesOf(MakeSamplePilot()));
    TPilotRecord captured = MakeSamplePilot();
    captured.status = 1;
    captured.tourStatus[1] = 2;
    writeBytes(dir /
                   "C\x9b"
                   "2J.PLT",
               BytesOf(captured));
    const struct {
        std::string command;
        std::string out, err;
    } cases[] = {
        {R"c(talven --check "$(printf 'A\033.PLT')")c", "",
         "talven: 'A'$'\\033''.PLT': not a pilot file (it is not 1706 bytes long)\n"},
        {R"c(talven --summary "$(printf 'B\033]0;x\007')")c", "",
         "talven: 'B'$'\\033'']0;x'$'\\a': No such file or directory\n"},
        {R"c(talven --set "$(printf 'x\033=1')" ROOKIE)c", "",
         "talven: --set 'x'$'\\033''=1': no value is named 'x'$'\\033'\n"},
        {R"c(talven "$(printf -- '--a\033')")c", "",
         "talven: unrecognized option '--a'$'\\033'\nTry 'talven --help' for more information.\n"},
        {R"c(talven --set profile.rank=commander "$(printf 'R\033[2J.PLT')")c",
         "'R'$'\\033''[2J.PLT': profile.rank: 2 (Lieutenant) -> 4 (Commander)\n", ""},
        {R"c(talven --check "$(printf 'R\033[2J.PLT')")c",
         "'R'$'\\033''[2J.PLT': a pilot file, every value within range\n", ""},
        {R"c(talven --revive "$(printf 'C\2332J.PLT')" "$(printf 'R\033[2J.PLT')")c",
         "'C'$'\\233''2J.PLT': captured -> alive\n"
         "'C'$'\\233''2J.PLT': tour II incomplete -> active\n"
         "'R'$'\\033''[2J.PLT': alive, left as it was\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // JSON keeps the name a string that parses back to it, its controls escaped.
    writeBytes(dir /
                   "D\xC2\x9B"
                   "2J\x7F.PLT",
               BytesOf(MakeSamplePilot()));
    const auto json = RunCli(dir, R"c(talven --json "$(printf 'D\302\2332J\177.PLT')")c");
    EXPECT_EQ(json.err, "");
    EXPECT_NE(json.out.find("\"file\": \"D\\u009b2J\\u007f.PLT\""), std::string::npos);
}

// A save that fails is said on standard error and fails the command; the
// pilot file stays as it was. The folder takes no new file, as a read-only
// one does for a user who is not root.
TEST_F(HeadlessCommands, AFailedSaveFailsTheCommandAndLeavesThePilot) {
    TPilotRecord captured = MakeSamplePilot();
    captured.status = 1;
    ::chmod(dir.path().c_str(), 0777);  // the unprivileged run writes its output here
    ::mkdir((dir / "locked").c_str(), 0755);
    writeBytes(dir / "locked/CAPTIVE.PLT", BytesOf(captured));
    ::chmod((dir / "locked/CAPTIVE.PLT").c_str(), 0666);
    ::chmod((dir / "locked").c_str(), 0555);
    ::chmod((dir / "ROOKIE.PLT").c_str(), 0666);
    const std::string why =
        "talven: cannot save locked/CAPTIVE.PLT: the folder does not allow new files (Permission "
        "denied)\n";
    const struct {
        std::string command, out;
    } cases[] = {
        {"talven --revive locked/captive", ""},
        {"talven --set profile.rank=4 locked/captive", ""},
        {"talven --revive locked/captive ROOKIE", "ROOKIE.PLT: alive, left as it was\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto seen = test_support::runUnprivileged([&] {
            const auto r = RunCli(dir, c.command);
            return std::to_string(r.status) + "|" + r.out + "|" + r.err;
        });
        ASSERT_TRUE(seen) << "could not drop privileges";
        EXPECT_EQ(*seen, "1|" + c.out + "|" + why);
        EXPECT_EQ(bytes("locked/CAPTIVE.PLT"), BytesOf(captured));
        EXPECT_EQ(dir.entries("locked"), std::vector<std::string>{"CAPTIVE.PLT"});
    }
    ::chmod((dir / "locked").c_str(), 0755);
}

// A file size limit smaller than a pilot: each save fails with the reason,
// the command goes on to the next file, and nothing is left half written.
TEST_F(HeadlessCommands, AFileSizeLimitFailsTheSaveAndEndsNothing) {
    const auto r = RunCli(dir, "(ulimit -f 1 && talven --set profile.rank=commander ROOKIE ACE)");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "talven: cannot save ROOKIE.PLT: File too large\n"
              "talven: cannot save ACE.PLT: File too large\n");
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(MakeSamplePilot()));
    EXPECT_EQ(bytes("ACE.PLT"), BytesOf(CraftedPilot()));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ACE.PLT", "ROOKIE.PLT", "short.plt"}));
}

// A signal that would end a command that writes pilot files is taken only
// between files, so that no save is cut off and no temporary file is left:
// one held back when the program started comes before the first file, which
// the program then leaves alone, ending as the signal ends it.
TEST_F(HeadlessCommands, AnEndingSignalStopsTheWritersOnlyBetweenFiles) {
    const std::vector<std::vector<std::string>> commands = {
        {"--set", "profile.rank=commander", "ROOKIE", "ACE"}, {"--revive", "ACE", "ROOKIE"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
            const int out = ::open((dir / ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(out, 2);
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            ::sigprocmask(SIG_BLOCK, &term, nullptr);
            ::raise(SIGTERM);  // pending until the program lets it in
            std::vector<std::string> words = {"talven"};
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            argv.reserve(words.size() + 1);
            for (std::string& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(TALVEN_BINARY, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(MakeSamplePilot()));
        EXPECT_EQ(bytes("ACE.PLT"), BytesOf(CraftedPilot()));
        std::remove((dir / ".out").c_str());
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ACE.PLT", "ROOKIE.PLT", "short.plt"}));
    }
}

TEST_F(HeadlessCommands, AFullStandardOutputFailsTheCommand) {
    const auto full = test_support::fullDevice(dir);
    if (!full) GTEST_SKIP() << "no device that takes no byte";
    const auto r = RunCli(dir, "talven --json ROOKIE >'" + *full + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "talven: write error: No space left on device\n");
}

}  // namespace
