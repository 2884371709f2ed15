// The real program in a real terminal.
#include <gtest/gtest.h>

#ifdef TALVEN_BINARY

#include <filesystem>
#include <fstream>

#include "e2e/tmux_session.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/talven-e2e-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string binary() { return TALVEN_BINARY; }

fs::path sample() { return fs::path(TALVEN_SOURCE_DIR) / "samples" / "ROOKIE.PLT"; }

// Quits from wherever the program is: Alt-X, then the About box is closed.
void quit(TmuxSession& t) {
    t.send("M-x");
    if (t.waitFor("About TALVEN", std::chrono::milliseconds(1500))) t.send("Enter");
}

}  // namespace

TEST(EndToEnd, OpensAMenuReadsTheScreenAndQuits) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    fs::copy_file(sample(), dir.path / "ROOKIE.PLT");
    TmuxSession t(binary() + " ROOKIE.PLT", dir.path);
    ASSERT_TRUE(t.waitFor("F10:Menu")) << t.capture();
    t.send("F10");
    t.send("Right");
    t.send("Down");
    ASSERT_TRUE(t.waitFor("Save As")) << t.capture();
    EXPECT_TRUE(t.waitFor("Open a pilot file"));
    t.send("Escape");
    t.send("Escape");
    quit(t);
    EXPECT_TRUE(t.waitFor("EXIT=0")) << t.capture();
}

TEST(EndToEnd, WithoutATerminalItSaysWhyAndFails) {
    TempDir dir;
    fs::path err = dir.path / "err.txt";
    std::string cmd = binary() + " </dev/null >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(err);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("terminal"), std::string::npos) << line;
    std::string more;
    EXPECT_FALSE(std::getline(in, more)) << "one line only";
}

TEST(EndToEnd, ATerminalThatCannotAddressTheCursorIsRefused) {
    if (!TmuxSession::available()) GTEST_FAIL() << "tmux is needed for this test";
    TempDir dir;
    TmuxSession t("TERM=dumb " + binary(), dir.path);
    EXPECT_TRUE(t.waitFor("EXIT=2")) << t.capture();
    EXPECT_NE(t.capture().find("talven:"), std::string::npos);
}

#endif
