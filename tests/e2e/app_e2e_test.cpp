// The real program in a real terminal.
#include <gtest/gtest.h>

#ifdef TALVEN_BINARY

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "support/tmux_session.h"

namespace fs = std::filesystem;

namespace {

// Each test declares its TempDir before its session, so the session is destroyed first and the
// folder is removed last. Pass it by reference: a copy would remove the same folder in its own
// destructor.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmpl
        // holds the real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "talven-e2e-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string binary() {
    return TALVEN_BINARY;
}

fs::path sample() {
    return fs::path(TALVEN_SOURCE_DIR) / "samples" / "ROOKIE.PLT";
}

// Quits from wherever the program is: Alt-X, then the About box is closed.
void quit(TmuxSession& t) {
    // M-x is tmux's name for Alt-X. If the box does not show within 1.5 seconds no Enter is sent,
    // and the caller's own wait for EXIT=0 decides the test.
    t.send("M-x");
    if (t.waitFor("About TALVEN", std::chrono::milliseconds(1500))) t.send("Enter");
}

// The program on a copy of the sample pilot, once its first screen is up.
std::unique_ptr<TmuxSession> startOnSample(const TempDir& dir) {
    // The program works on a copy, so a test that saves leaves the sample in the source tree as it
    // was.
    fs::copy_file(sample(), dir.path / "ROOKIE.PLT");
    auto t = std::make_unique<TmuxSession>(binary() + " ROOKIE.PLT", dir.path);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function cannot
    // do. After a failure here the caller still gets the session.
    EXPECT_TRUE(t->waitFor("F10:Menu")) << t->capture();
    return t;
}

}  // namespace

TEST(EndToEnd, ASessionLeavesNoSocketBehind) {
    // A missing tmux fails the test instead of skipping it, so a run without tmux cannot pass for
    // a good one.
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    std::string socket;
    {
        TmuxSession t("true", dir.path);
        // The path is copied out because it is needed after the session has been destroyed at the
        // end of the block.
        socket = t.socketPath();
        EXPECT_TRUE(fs::exists(socket)) << socket;
        // rfind from position 0 can match only at the very start, so 0 means that the socket lies
        // under the test's folder. The added slash keeps a sibling folder with a longer name from
        // matching.
        EXPECT_EQ(socket.rfind(dir.path.string() + "/", 0), 0u) << socket;
    }
    EXPECT_FALSE(fs::exists(socket)) << socket;
}

TEST(EndToEnd, WithoutAnAlternateScreenTheShellGoesOnBelowTheLastRow) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    fs::copy_file(sample(), dir.path / "ROOKIE.PLT");
    // As under GNU screen, which keeps no alternate screen by default.
    TmuxSession t("tmux set-option -w alternate-screen off; " + binary() + " ROOKIE.PLT", dir.path);
    ASSERT_TRUE(t.waitFor("F10:Menu")) << t.capture();
    // Captures the screen anew at each call and splits it into lines, so rows() before and after
    // the exit give two different pictures.
    auto rows = [&t] {
        std::vector<std::string> out;
        std::istringstream lines(t.capture());
        for (std::string row; std::getline(lines, row);) out.push_back(row);
        return out;
    };
    t.send("M-x");
    ASSERT_TRUE(t.waitFor("About TALVEN")) << t.capture();
    // Index 24 is the 25th row. It is read while the program still runs, to be compared with what
    // is left after the exit; at() throws if the capture has fewer rows.
    const std::string statusRow = rows().at(24);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("EXIT=0")) << t.capture();
    // The shell's lines start below the last row, which is left whole.
    const auto after = rows();
    const auto exit = std::find_if(after.begin(), after.end(),
                                   [](const std::string& r) { return r.starts_with("EXIT=0"); });
    // The line found must have one before it, or the exit - 1 below would step outside the vector.
    ASSERT_TRUE(exit != after.end() && exit != after.begin()) << t.capture();
    EXPECT_EQ(*(exit - 1), statusRow) << t.capture();
}

TEST(EndToEnd, OpensAMenuReadsTheScreenAndQuits) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    auto session = startOnSample(dir);
    TmuxSession& t = *session;
    t.send("F10");
    t.send("Right");
    t.send("Down");
    ASSERT_TRUE(t.waitFor("Save As")) << t.capture();
    EXPECT_TRUE(t.waitFor("Open a pilot file"));
    // The Escapes leave the menu before quit sends Alt-X.
    t.send("Escape");
    t.send("Escape");
    quit(t);
    EXPECT_TRUE(t.waitFor("EXIT=0")) << t.capture();
}

TEST(EndToEnd, WithoutATerminalItSaysWhyAndFails) {
    TempDir dir;
    fs::path err = dir.path / "err.txt";
    // All three standard streams are redirected, so the program finds no terminal on any of them,
    // and its message lands in a file. This needs no tmux.
    std::string cmd = binary() + " </dev/null >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(err);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("terminal"), std::string::npos) << line;
    std::string more;
    // A line end after the first line is allowed: getline fails when no character follows it. Any
    // further text, even an empty second line, makes it succeed.
    EXPECT_FALSE(std::getline(in, more)) << "one line only";
}

TEST(EndToEnd, ATerminalThatCannotAddressTheCursorIsRefused) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    // The assignment before the command changes TERM for this program alone, not for the shell
    // that reports the exit code.
    TmuxSession t("TERM=dumb " + binary(), dir.path);
    EXPECT_TRUE(t.waitFor("EXIT=2")) << t.capture();
    EXPECT_NE(t.capture().find("talven:"), std::string::npos);
}

std::vector<char> bytesOf(const fs::path& p) {
    // Binary mode and stream buffer iterators take each byte as it is, white space included. A
    // file that cannot be opened gives an empty vector, which the size check in the caller
    // catches.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EndToEnd, AboutBoxFromTheMenuAndAtExit) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    auto session = startOnSample(dir);
    TmuxSession& t = *session;
    t.send("F10");
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("About...")) << t.capture();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("TALVEN 3.0")) << t.capture();
    EXPECT_NE(t.capture().find("About TALVEN"), std::string::npos);
    t.send("Enter");
    t.send("M-x");
    ASSERT_TRUE(t.waitFor("About TALVEN")) << "shown once more at exit";
    t.send("Enter");
    EXPECT_TRUE(t.waitFor("EXIT=0")) << t.capture();
}

TEST(EndToEnd, APrintCommandThatHangsIsCancelledFromItsBox) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    fs::create_directory(dir.path / "bin");
    const fs::path lp = dir.path / "bin/lp";
    // This lp writes its shell's process number and then execs sleep, which keeps that number, so
    // the pid file names the process that hangs. The temporary stream is closed at the end of the
    // statement, before the script can be run.
    std::ofstream(lp) << "#!/bin/sh\necho $$ > '" << (dir.path / "pid").string()
                      << "'\nexec sleep 600\n";
    fs::permissions(lp, fs::perms::owner_all);
    fs::copy_file(sample(), dir.path / "ROOKIE.PLT");
    // The test's bin folder comes first in PATH, so its lp is found ahead of an installed one.
    TmuxSession t(
        "PATH='" + (dir.path / "bin").string() + "':\"$PATH\" " + binary() + " ROOKIE.PLT",
        dir.path);
    ASSERT_TRUE(t.waitFor("F10:Menu")) << t.capture();
    t.send("M-s");
    ASSERT_TRUE(t.waitFor("F7:Print")) << t.capture();
    t.send("F7");
    ASSERT_TRUE(t.waitFor("Print Summary?")) << t.capture();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Waiting for the print command...")) << t.capture();
    t.send("Escape");
    ASSERT_TRUE(t.waitFor("Printing was cancelled.")) << t.capture();
    std::ifstream in(dir.path / "pid");
    pid_t pid = 0;
    in >> pid;
    // A failed read leaves 0, and kill with 0 addresses the test's own process group and would
    // succeed.
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. A process that ended but
    // was not waited for still counts as existing, so -1 shows that both happened.
    EXPECT_EQ(::kill(pid, 0), -1) << "the command was ended and waited for";
    t.send("Enter");
    quit(t);
    EXPECT_TRUE(t.waitFor("EXIT=0")) << t.capture();
}

TEST(EndToEnd, AFileOfTheWrongSizeIsRejected) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    std::ofstream(dir.path / "SHORT.PLT", std::ios::binary) << std::string(1705, 'x');
    // The argument has no extension while the file on disk is SHORT.PLT, so the message also
    // depends on the program completing the name.
    TmuxSession t(binary() + " SHORT", dir.path);
    EXPECT_TRUE(t.waitFor("This file doesn't look like a pilot file.")) << t.capture();
    t.send("Enter");
    quit(t);
    EXPECT_TRUE(t.waitFor("EXIT=0")) << t.capture();
}

TEST(EndToEnd, ProfileEditSavedChangesOnlyItsBytes) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    auto before = bytesOf(sample());
    auto session = startOnSample(dir);
    TmuxSession& t = *session;
    t.send("M-f");
    ASSERT_TRUE(t.waitFor("General Pilot Profile")) << t.capture();
    t.send("Tab Tab Tab");
    t.sendText("424242");
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("F2:Save")) << t.capture();
    t.send("F2");
    quit(t);
    ASSERT_TRUE(t.waitFor("EXIT=0")) << t.capture();
    auto after = bytesOf(dir.path / "ROOKIE.PLT");
    // Fatal, because the loop below indexes both vectors with one counter.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            EXPECT_TRUE(i >= 0x004 && i <= 0x009) << "offset " << i;
        }
    // The number is stored low byte first: 424242 is 0x067932, so the bytes are 0x32, 0x79 and
    // 0x06. The casts keep a char above 127 from turning negative before the shift.
    EXPECT_EQ(std::uint8_t(after[4]) | std::uint8_t(after[5]) << 8 | std::uint8_t(after[6]) << 16,
              424242);
}

#endif
