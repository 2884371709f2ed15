/*
 * Checks the commands that work on pilot files without a screen, and the JSON they print. The
 * PilotJson tests call the library directly: the document built by PilotJson and written by
 * JsonText is the reference, and the faster layout has to give the same bytes. The
 * HeadlessCommands tests run the program through a shell line and compare exit status, both
 * outputs and the bytes left on disk. They share the fixture's folder, which holds ROOKIE.PLT (the
 * sample pilot), ACE.PLT (the crafted one, with values out of range) and short.plt, which has the
 * wrong length. A command that writes changes what later commands in the same test read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/pilot_json.h"
#include "pilot/revive.h"
#include "support/app/cli_run.h"
#include "support/app/headless_pilots.h"
#include "support/sample_pilot.h"

using namespace pilot;
using nlohmann::ordered_json;
using test_support::BytesOf;
using test_support::CraftedPilot;
using test_support::HeadlessCommands;
using test_support::RunCli;
using test_support::writeBytes;

namespace {

TEST(PilotJson, CodesCarryTheirTextOrNullAndNamesFollowTheDialogs) {
    const editors::TRecordFields fields;
    const ordered_json j = app::PilotJson(CraftedPilot(), "dir/ACE.PLT", fields);
    std::vector<std::string> keys;
    // An ordered_json yields its keys in the order they were inserted, so this comparison pins the
    // order of the sections as well as their names.
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "profile", "medals", "training", "historic",
                                              "accuracy", "victories", "tours"}));
    EXPECT_EQ(j["file"], "dir/ACE.PLT");
    // A code outside its table keeps its number and gets a null text, so a reader of the JSON
    // loses nothing: status 7 is beyond the last known code, 2.
    EXPECT_EQ(j["profile"]["status"], ordered_json::parse(R"({"code": 7, "text": null})"));
    EXPECT_EQ(j["profile"]["rank"], ordered_json::parse(R"({"code": 3, "text": "Captain"})"));
    EXPECT_EQ(j["profile"]["todPoints"], -5);
    EXPECT_EQ(j["medals"]["kalidorCrescent"]["text"], nullptr);
    EXPECT_EQ(j["medals"]["tourOfDuty"][0]["awarded"], true);
    // The byte behind this value is 2, as the --check test shows. JSON has room only for true or
    // false here, and 2 comes out as false.
    EXPECT_EQ(j["medals"]["tourOfDuty"][1]["awarded"], false);
    EXPECT_EQ(j["tours"][2]["status"]["text"], "Complete");
    EXPECT_EQ(j["tours"][6]["status"], ordered_json::parse(R"({"code": 4, "text": null})"));
    // Numbers are passed on as stored: 13 is past the 12 that the dialogs allow for this tour.
    EXPECT_EQ(j["tours"][0]["lastCompletedOperation"], 13);
    EXPECT_EQ(j["tours"][2]["name"], "Tour of Duty III");
    ASSERT_EQ(j["tours"][2]["missions"].size(), 14u);
    // The operation is a string and counts from 1, so the mission at index 13 is operation "14".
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
        // The line break, the two spaces and the closing comma tie the match to a whole line of
        // the top-level object, so a name that was cut or written twice over would not match.
        EXPECT_NE(text.find("\n  \"file\": \"" + c.written + "\",\n"), std::string::npos);
        EXPECT_EQ(text.find('\x7F'), std::string::npos);
        EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
        if (c.parsed.empty()) {
            EXPECT_EQ(MappedBack(c.written), c.name);
        } else {
            EXPECT_EQ(ordered_json::parse(text)["file"], c.parsed);
        }
    }
    // With a plain ASCII name nothing needs the extra escapes, so the text has to equal the
    // library's own dump, indented by two, with one line break added.
    const ordered_json plain = app::PilotJson(CraftedPilot(), "dir/ACE.PLT", fields);
    EXPECT_EQ(app::JsonText(plain),
              plain.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n");
}

// The layout filled in by a pilot writes the very bytes of the document
// dumped: alone and as elements of an array, for codes in and outside their
// tables and names the dump must escape or replace.
TEST(PilotJson, LayoutWritesTheDocumentsBytes) {
    const editors::TRecordFields fields;
    // One layout serves all the pilots below, alone and in the array, so anything left over from
    // an earlier pilot would show up as a difference in a later one.
    const app::TPilotJsonLayout layout(fields);
    TPilotRecord other = MakeSamplePilot();
    // These values sit at the edges: 250 has no text in the rank table, 65535 is the largest
    // 16-bit number, and the lowest 32-bit number is the longest to write, with its sign and ten
    // digits.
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
        // With false the layout writes a complete document, final line break included; with true
        // it writes one array element, without the brackets, commas and line breaks between
        // elements. Those are the caller's part, as the next lines show: "[\n" before the first,
        // ",\n" before the others and "\n]\n" at the end.
        layout.append(alone, pilot, name, false);
        EXPECT_EQ(alone, app::JsonText(app::PilotJson(pilot, name, fields)));
        elements += elements.empty() ? "[\n" : ",\n";
        layout.append(elements, pilot, name, true);
        all.push_back(app::PilotJson(pilot, name, fields));
    }
    EXPECT_EQ(elements + "\n]\n", app::JsonText(all));
}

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
    // The cases run one after another in the same folder, and the last one saves a new rank in
    // ROOKIE although the name before it failed. What follows must therefore not expect the sample
    // pilot's bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    // The same pilot is asked for on both sides of a name that fails. If the failure disturbed the
    // output or stopped the run, the two halves of standard output would differ.
    const auto summaries = RunCli(dir, "talven --summary ROOKIE missing ROOKIE");
    EXPECT_EQ(summaries.out.size() % 2, 0u);
    EXPECT_EQ(summaries.out.substr(0, summaries.out.size() / 2),
              summaries.out.substr(summaries.out.size() / 2));
    const auto json = RunCli(dir, "talven --json ROOKIE ACE");
    const ordered_json both = ordered_json::parse(json.out);
    ASSERT_TRUE(both.is_array());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]["file"], "ACE.PLT");
    // A single name gives a bare object, not an array of one.
    EXPECT_TRUE(ordered_json::parse(RunCli(dir, "talven --json ROOKIE").out).is_object());
    // Two names give an array whatever could be read: a reader of the output
    // need not know which of them failed to know its shape.
    const ordered_json one = ordered_json::parse(RunCli(dir, "talven --json missing ROOKIE").out);
    ASSERT_TRUE(one.is_array()) << one;
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["file"], "ROOKIE.PLT");
    // Even when no file could be read, the output is a valid empty array and not an empty text
    // that a parser would refuse.
    EXPECT_EQ(ordered_json::parse(RunCli(dir, "talven --json missing short").out),
              ordered_json::array());
}

TEST_F(HeadlessCommands, CheckNamesEachValueTheDialogsRefuse) {
    const auto r = RunCli(dir, "talven --check ACE ROOKIE");
    // Values out of range are the result of the check, so they go to standard output, while the
    // status still turns to 1 for scripts. A file that cannot be read as a pilot is reported on
    // standard error instead. ROOKIE is still checked after ACE has failed.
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
    // Status 2 marks a command line that is wrong, as opposed to 1 for a file that failed. The
    // first assignment is valid, but the other three are not; all three are reported in one run
    // and neither file is touched.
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
    // The expected file is the sample with just these two values changed, so comparing all the
    // bytes also shows that the save altered nothing else.
    TPilotRecord wanted = MakeSamplePilot();
    wanted.rank = 4;
    wanted.tourScores[1][4] = 1234;
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(wanted));
    // The folder holds the same three names as before, so the save left no temporary file behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ACE.PLT", "ROOKIE.PLT", "short.plt"}));
}

// Each value is shown as the dialogs show it, a check box as false or true
// (a byte that is neither as its number); a value set to what it was already
// is said to be unchanged, and a file that nothing changed is not written.
TEST_F(HeadlessCommands, SetShowsValuesAsTheDialogsAndLeavesAnUnchangedFileAlone) {
    const struct {
        std::string command, out;
        // Tells whether the file should be saved, judged by its bytes before and after all the
        // assignments. Going from 2 to false counts as a change, since the byte becomes 0; setting
        // the rank to 4 and back to 2 prints two changes but leaves the record as it was, so
        // nothing is written.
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
        // The pilots are put back for each case, because the expected lines start from their first
        // values: the second case turns ACE's tourOfDuty[1] from 2 to true, yet the fourth expects
        // to find 2 again. This has to come before the identity is taken, as it writes the files
        // itself.
        SetUp();
        const std::string file = c.command.ends_with("ACE") ? "ACE.PLT" : "ROOKIE.PLT";
        // Comparing bytes could not tell an untouched file from one saved again with the same
        // contents, so the identity of the file is compared. A result of 0 means that it could not
        // be read.
        const auto before = test_support::fileIdentity(dir / file);
        ASSERT_NE(before, 0u);
        const auto r = RunCli(dir, c.command);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.out);
        const auto after = test_support::fileIdentity(dir / file);
        ASSERT_NE(after, 0u);
        EXPECT_EQ(after != before, c.written) << "a save puts a new file in place";
    }
}

TEST_F(HeadlessCommands, ReviveSavesTheQuickReviveAndLeavesTheAliveAlone) {
    TPilotRecord captured = MakeSamplePilot();
    // Status 1 is captured, and index 1 of the tours is tour II, whose 2 means incomplete; these
    // are the two values the output below reports as changed.
    captured.status = 1;
    captured.tourStatus[1] = 2;
    writeBytes(dir / "CAPTIVE.PLT", BytesOf(captured));
    const auto r = RunCli(dir, "talven --revive captive ROOKIE");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "CAPTIVE.PLT: captured -> alive\n"
              "CAPTIVE.PLT: tour II incomplete -> active\n"
              "ROOKIE.PLT: alive, left as it was\n");
    // The expected record is made by the library's own revive, applied to the copy in memory after
    // the command has run, so the command has to save exactly what that function produces.
    pilot::ReviveRecord(captured);
    EXPECT_EQ(bytes("CAPTIVE.PLT"), BytesOf(captured));
    EXPECT_EQ(bytes("ROOKIE.PLT"), BytesOf(MakeSamplePilot()));
}

}  // namespace
