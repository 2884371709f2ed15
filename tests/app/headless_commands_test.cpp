#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/pilot_json.h"
#include "pilot/revive.h"
#include "support/app/cli_run.h"
#include "support/posix_files.h"
#include "support/sample_pilot.h"

using namespace pilot;
using nlohmann::ordered_json;
using test_support::readBytes;
using test_support::RunCli;
using test_support::ScratchDir;
using test_support::writeBytes;

namespace {

std::vector<std::uint8_t> BytesOf(const TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

// A pilot with codes outside their tables and values no dialog takes.
TPilotRecord CraftedPilot() {
    TPilotRecord r = MakeSamplePilot();
    r.status = 7;
    r.rank = 3;
    r.kalidorCrescent = 9;
    r.medals[1] = 2;  // not exactly 1: the check box stays clear
    r.todPoints = -5;
    r.historicScores[0][5] = 1000000;  // seven digits in an input of six
    r.historicCompleted[3][0] = 5;
    r.tourStatus[2] = 3;
    r.tourStatus[6] = 4;
    r.tourLastOperation[0] = 13;
    r.tourScores[2][13] = 77;
    return r;
}

TEST(PilotJson, CodesCarryTheirTextOrNullAndNamesFollowTheDialogs) {
    const editors::TRecordFields fields;
    const ordered_json j = app::PilotJson(CraftedPilot(), "dir/ACE.PLT", fields);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "profile", "medals", "training", "historic",
                                              "accuracy", "victories", "tours"}));
    EXPECT_EQ(j["file"], "dir/ACE.PLT");
    EXPECT_EQ(j["profile"]["status"], ordered_json::parse(R"({"code": 7, "text": null})"));
    EXPECT_EQ(j["profile"]["rank"], ordered_json::parse(R"({"code": 3, "text": "Captain"})"));
    EXPECT_EQ(j["profile"]["todPoints"], -5);
    EXPECT_EQ(j["medals"]["kalidorCrescent"]["text"], nullptr);
    EXPECT_EQ(j["medals"]["tourOfDuty"][0]["awarded"], true);
    EXPECT_EQ(j["medals"]["tourOfDuty"][1]["awarded"], false);
    EXPECT_EQ(j["tours"][2]["status"]["text"], "Complete");
    EXPECT_EQ(j["tours"][6]["status"], ordered_json::parse(R"({"code": 4, "text": null})"));
    EXPECT_EQ(j["tours"][0]["lastCompletedOperation"], 13);
    EXPECT_EQ(j["tours"][2]["name"], "Tour of Duty III");
    ASSERT_EQ(j["tours"][2]["missions"].size(), 14u);
    EXPECT_EQ(j["tours"][2]["missions"][13],
              ordered_json::parse(R"({"operation": "14", "name": "Death Star Trench Run",
                                      "score": 77})"));
    EXPECT_EQ(j["victories"][6]["craft"], "Assault Gunboat");
    EXPECT_EQ(j["historic"][1]["missions"][2]["name"], "CRV Karinne");
}

// The name written in JSON with each \udcXX taken back to the byte XX, as
// a script does it (Python: os.fsencode of the parsed name).
std::string MappedBack(const std::string& written) {
    std::string name;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written.compare(i, 4, "\\udc") == 0 && i + 6 <= written.size()) {
            name += char(std::stoi(written.substr(i + 4, 2), nullptr, 16));
            i += 5;
        } else {
            name += written[i];
        }
    }
    return name;
}

// Any name makes JSON: a byte that is not part of a UTF-8 character is
// written as the escape \udcXX that names it, and DEL and the C1 controls,
// which a terminal could act on, are escaped; the rest is as the library
// writes it.
TEST(PilotJson, AnyNameIsWrittenAndNoControlReachesTheTerminalRaw) {
    const editors::TRecordFields fields;
    const struct {
        std::string name, written, parsed;  // parsed "": a strict parser refuses \udcXX
    } cases[] = {
        {"\xff.PLT", "\\udcff.PLT", ""},
        {"a\xc3\xa9\xe2\x82.PLT", "a\xc3\xa9\\udce2\\udc82.PLT", ""},  // a character cut short
        {"\xed\xb3\xbf\xc0\xaf", "\\udced\\udcb3\\udcbf\\udcc0\\udcaf",
         ""},  // no surrogate, no overlong
        {"C\xC2\x9B"
         "2J\x7F.PLT",
         "C\\u009b2J\\u007f.PLT",
         "C\xC2\x9B"
         "2J\x7F.PLT"},
        {"\xC2\x80\xC2\x9F|\xC2\xA0\xC3\x9B\xE2\x94\xAC\x1B",
         "\\u0080\\u009f|\xC2\xA0\xC3\x9B\xE2\x94\xAC\\u001b",
         "\xC2\x80\xC2\x9F|\xC2\xA0\xC3\x9B\xE2\x94\xAC\x1B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string text = app::JsonText(app::PilotJson(CraftedPilot(), c.name, fields));
        EXPECT_NE(text.find("\n  \"file\": \"" + c.written + "\",\n"), std::string::npos);
        EXPECT_EQ(text.find('\x7F'), std::string::npos);
        EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
        if (c.parsed.empty()) {
            EXPECT_EQ(MappedBack(c.written), c.name);
        } else {
            EXPECT_EQ(ordered_json::parse(text)["file"], c.parsed);
        }
    }
    const ordered_json plain = app::PilotJson(CraftedPilot(), "dir/ACE.PLT", fields);
    EXPECT_EQ(app::JsonText(plain),
              plain.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n");
}

// The layout filled in by a pilot writes the very bytes of the document
// dumped: alone and as elements of an array, for codes in and outside their
// tables and names the dump must escape or replace.
TEST(PilotJson, LayoutWritesTheDocumentsBytes) {
    const editors::TRecordFields fields;
    const app::TPilotJsonLayout layout(fields);
    TPilotRecord other = MakeSamplePilot();
    other.rank = 250;
    other.tourStatus[0] = 1;
    other.medals[0] = 0;
    other.skill = 65535;
    other.todPoints = std::numeric_limits<std::int32_t>::min();
    const std::pair<TPilotRecord, std::string> pilots[] = {
        {CraftedPilot(), "dir/ACE.PLT"},
        {MakeSamplePilot(), "a \"quoted\\ name\".PLT"},
        {other,
         "C\xC2\x9B"
         "2J\x7F\xff\x01.PLT"},
    };
    ordered_json all = ordered_json::array();
    std::string elements;
    for (const auto& [pilot, name] : pilots) {
        SCOPED_TRACE(name);
        std::string alone;
        layout.append(alone, pilot, name, false);
        EXPECT_EQ(alone, app::JsonText(app::PilotJson(pilot, name, fields)));
        elements += elements.empty() ? "[\n" : ",\n";
        layout.append(elements, pilot, name, true);
        all.push_back(app::PilotJson(pilot, name, fields));
    }
    EXPECT_EQ(elements + "\n]\n", app::JsonText(all));
}

class HeadlessCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        writeBytes(dir / "ROOKIE.PLT", BytesOf(MakeSamplePilot()));
        writeBytes(dir / "ACE.PLT", BytesOf(CraftedPilot()));
        writeBytes(dir / "short.plt", std::vector<std::uint8_t>(kPilotRecordSize - 1, 0));
    }
    std::vector<std::uint8_t> bytes(const std::string& name) { return readBytes(dir / name); }
    ScratchDir dir;
};

TEST_F(HeadlessCommands, EachFileIsDoneAndAFailedOneMakesTheStatusOne) {
    const struct {
        std::string command;
        int status;
        std::string err;
    } cases[] = {
        {"talven --summary rookie missing short", 1,
         "talven: missing: No such file or directory\n"
         "talven: short.plt: not a pilot file (it is not 1706 bytes long)\n"},
        {"talven --json ROOKIE ACE", 0, ""},
        {"talven --json missing ROOKIE", 1, "talven: missing: No such file or directory\n"},
        {"talven --check ROOKIE", 0, ""},
        {"talven --check ROOKIE short", 1,
         "talven: short.plt: not a pilot file (it is not 1706 bytes long)\n"},
        {"talven --revive ROOKIE", 0, ""},
        {"talven --set profile.rank=Captain missing ROOKIE", 1,
         "talven: missing: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    const auto summaries = RunCli(dir, "talven --summary ROOKIE missing ROOKIE");
    EXPECT_EQ(summaries.out.size() % 2, 0u);
    EXPECT_EQ(summaries.out.substr(0, summaries.out.size() / 2),
              summaries.out.substr(summaries.out.size() / 2));
    const auto json = RunCli(dir, "talven --json ROOKIE ACE");
    const ordered_json both = ordered_json::parse(json.out);
    ASSERT_TRUE(both.is_array());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]["file"], "ACE.PLT");
    EXPECT_TRUE(ordered_json::parse(RunCli(dir, "talven --json ROOKIE").out).is_object());
    // Two names give an array whatever could be read: a reader of the output
    // need not know which of them failed to know its shape.
    const ordered_json one = ordered_json::parse(RunCli(dir, "talven --json missing ROOKIE").out);
    ASSERT_TRUE(one.is_array()) << one;
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["file"], "ROOKIE.PLT");
    EXPECT_EQ(ordered_json::parse(RunCli(dir, "talven --json missing short").out),
              ordered_json::array());
}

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

TEST_F(HeadlessCommands, CheckNamesEachValueTheDialogsRefuse) {
    const auto r = RunCli(dir, "talven --check ACE ROOKIE");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "ACE.PLT: profile.status = 7: Not one of 0 to 2 (0 Active, 1 Captured, 2 Killed)\n"
              "ACE.PLT: profile.todPoints = -5: \"Tour of Duty Points:\" Value not within range 0 "
              "to 2147483647\n"
              "ACE.PLT: medals.tourOfDuty[1].awarded = 2: Neither 0 (false) nor 1 (true)\n"
              "ACE.PLT: medals.kalidorCrescent = 9: Not one of 0 to 6 (0 None, 1 Plain Crescent, "
              "2 Bronze Cluster, 3 Silver Talons, 4 Silver Scimitar, 5 Golden Wings, 6 Diamond "
              "Eyes)\n"
              "ACE.PLT: historic[0].missions[5].score = 1000000: Value not within range 0 to "
              "999999\n"
              "ACE.PLT: historic[3].missions[0].completed = 5: Neither 0 (false) nor 1 (true)\n"
              "ACE.PLT: tours[0].lastCompletedOperation = 13: \"Last Completed Operation:\" Value "
              "not within range 0 to 12\n"
              "ACE.PLT: tours[6].status = 4: Not one of 0 to 3 (0 Inactive, 1 Active, 2 "
              "Incomplete, 3 Complete)\n"
              "ROOKIE.PLT: a pilot file, every value within range\n");
    EXPECT_EQ(bytes("ACE.PLT"), BytesOf(CraftedPilot())) << "only read";
}

TEST_F(HeadlessCommands, SetChecksEveryAssignmentBeforeItWritesAny) {
    const auto refused =
        RunCli(dir,
               "talven --set profile.rank=4 --set 'tours[3].lastCompletedOperation=21' "
               "--set nothing=1 --set profile.rank ROOKIE ACE");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "talven: --set tours[3].lastCompletedOperation=21: \"Last Completed Operation:\" "
              "Value not within range 0 to 20\n"
              "talven: --set nothing=1: no value is named 'nothing'\n"
              "talven: --set profile.rank: NAME=VALUE expected\n");
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(MakeSamplePilot()));
    EXPECT_EQ(bytes("ACE.PLT"), BytesOf(CraftedPilot()));

    const auto done = RunCli(dir,
                             "talven --set profile.rank=commander "
                             "--set 'tours[1].missions[4].score=1234' ROOKIE");
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out,
              "ROOKIE.PLT: profile.rank: 2 (Lieutenant) -> 4 (Commander)\n"
              "ROOKIE.PLT: tours[1].missions[4].score: " +
                  std::to_string(MakeSamplePilot().tourScores[1][4].get()) + " -> 1234\n");
    TPilotRecord wanted = MakeSamplePilot();
    wanted.rank = 4;
    wanted.tourScores[1][4] = 1234;
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(wanted));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ACE.PLT", "ROOKIE.PLT", "short.plt"}));
}

// Each value is shown as the dialogs show it, a check box as false or true
// (a byte that is neither as its number); a value set to what it was already
// is said to be unchanged, and a file that nothing changed is not written.
TEST_F(HeadlessCommands, SetShowsValuesAsTheDialogsAndLeavesAnUnchangedFileAlone) {
    const struct {
        std::string command, out;
        bool written;
    } cases[] = {
        {"talven --set 'medals.tourOfDuty[2].awarded=true' --set 'medals.tourOfDuty[0].awarded=0' "
         "ROOKIE",
         "ROOKIE.PLT: medals.tourOfDuty[2].awarded: false -> true\n"
         "ROOKIE.PLT: medals.tourOfDuty[0].awarded: true -> false\n",
         true},
        {"talven --set 'medals.tourOfDuty[1].awarded=true' ACE",
         "ACE.PLT: medals.tourOfDuty[1].awarded: 2 -> true\n", true},
        {"talven --set profile.rank=captain ACE", "ACE.PLT: profile.rank: 3 (Captain) unchanged\n",
         false},
        {"talven --set 'medals.tourOfDuty[1].awarded=false' ACE",
         "ACE.PLT: medals.tourOfDuty[1].awarded: 2 -> false\n", true},
        {"talven --set profile.rank=lieutenant ROOKIE",
         "ROOKIE.PLT: profile.rank: 2 (Lieutenant) unchanged\n", false},
        {"talven --set 'medals.tourOfDuty[0].awarded=true' --set profile.rank=2 ROOKIE",
         "ROOKIE.PLT: medals.tourOfDuty[0].awarded: true unchanged\n"
         "ROOKIE.PLT: profile.rank: 2 (Lieutenant) unchanged\n",
         false},
        {"talven --set profile.rank=4 --set profile.rank=2 ROOKIE",
         "ROOKIE.PLT: profile.rank: 2 (Lieutenant) -> 4 (Commander)\n"
         "ROOKIE.PLT: profile.rank: 4 (Commander) -> 2 (Lieutenant)\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        struct stat before {
        }, after{};
        const std::string file = c.command.ends_with("ACE") ? "ACE.PLT" : "ROOKIE.PLT";
        ASSERT_EQ(::stat((dir / file).c_str(), &before), 0);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.out);
        ASSERT_EQ(::stat((dir / file).c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, c.written) << "a save puts a new file in place";
    }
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

TEST_F(HeadlessCommands, ReviveSavesTheQuickReviveAndLeavesTheAliveAlone) {
    TPilotRecord captured = MakeSamplePilot();
    captured.status = 1;
    captured.tourStatus[1] = 2;
    writeBytes(dir / "CAPTIVE.PLT", BytesOf(captured));
    const auto r = RunCli(dir, "talven --revive captive ROOKIE");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "CAPTIVE.PLT: captured -> alive\n"
              "CAPTIVE.PLT: tour II incomplete -> active\n"
              "ROOKIE.PLT: alive, left as it was\n");
    pilot::ReviveRecord(captured);
    EXPECT_EQ(bytes("CAPTIVE.PLT"), BytesOf(captured));
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(MakeSamplePilot()));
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
