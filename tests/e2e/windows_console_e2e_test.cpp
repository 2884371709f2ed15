// talven.exe in a console under wine, driven through tmux as a player would
// at a Windows console. TALVEN_WINDOWS_BINARY names the program; without it,
// or without wine or tmux, the test says why it is skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/tmux_session.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "talven-wine-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TempDir() { fs::remove_all(path); }
};

std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Waits until the screen no longer shows text; false after the timeout.
bool goneFrom(TmuxSession& t, const std::string& text, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (t.capture().find(text) == std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Wine's server outlives the program by a few seconds; it is stopped before
// the test's folder goes.
struct WineServerStop {
    std::string environment;
    ~WineServerStop() {
        const std::string command = environment + " wineserver -k >/dev/null 2>&1; " + environment +
                                    " wineserver -w >/dev/null 2>&1";
        (void)std::system(command.c_str());
    }
};

// A round through the DOS shell (the command interpreter in the console,
// EXIT back), then open the Edit menu, take Profile from it, change the TOD
// points, save with F2 and quit: only those three bytes change in the file.
TEST(WindowsConsole, ShellMenuEditSaveAndQuitUnderWine) {
    const char* exe = std::getenv("TALVEN_WINDOWS_BINARY");
    if (!exe || !*exe) GTEST_SKIP() << "TALVEN_WINDOWS_BINARY does not name a talven.exe";
    if (std::system("command -v wine >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "wine is not installed";
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::is_regular_file(exe)) << exe;

    TempDir dir;
    const fs::path sample = fs::path(TALVEN_SOURCE_DIR) / "samples" / "ROOKIE.PLT";
    fs::copy_file(sample, dir.path / "ROOKIE.PLT");
    const auto before = bytesOf(sample);
    // The wine prefix, the program's state folder with it, and wine's own
    // temporary files lie in the test's folder; no window system is asked for.
    fs::create_directory(dir.path / "tmp");
    const std::string wineEnvironment =
        "env -u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all WINEPREFIX=" +
        quoted((dir.path / "wineprefix").string()) +
        " TMPDIR=" + quoted((dir.path / "tmp").string()) + " HOME=" + quoted(dir.path.string());
    const WineServerStop stop{wineEnvironment};
    TmuxSession t(wineEnvironment + " wine " + quoted(exe) + " ROOKIE.PLT", dir.path);
    // A first start of wine sets up its prefix: that takes a while.
    ASSERT_TRUE(t.waitFor("F10:Menu", 180s)) << t.capture();
    t.send("M-p");
    ASSERT_TRUE(t.waitFor("DOS", 30s)) << t.capture();
    t.send("d");
    ASSERT_TRUE(t.waitFor("Type EXIT to return to TALVEN...", 30s)) << t.capture();
    ASSERT_TRUE(t.waitFor(">", 30s)) << "the interpreter's prompt\n" << t.capture();
    t.sendText("exit");
    t.send("Enter");
    ASSERT_TRUE(goneFrom(t, "Type EXIT to return to TALVEN...", 30s)) << t.capture();
    ASSERT_TRUE(t.waitFor("F10:Menu", 30s)) << t.capture();
    t.send("M-e");
    ASSERT_TRUE(t.waitFor("Profile", 30s)) << t.capture();
    t.send("f");
    ASSERT_TRUE(t.waitFor("General Pilot Profile", 30s)) << t.capture();
    t.send("Tab Tab Tab");
    t.sendText("424242");
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("F2:Save", 30s)) << t.capture();
    t.send("F2");
    t.send("M-x");
    if (t.waitFor("About TALVEN", 30s)) t.send("Enter");
    ASSERT_TRUE(t.waitFor("EXIT=0", 60s)) << t.capture();

    const auto after = bytesOf(dir.path / "ROOKIE.PLT");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            EXPECT_TRUE(i >= 0x004 && i <= 0x009) << "offset " << i;
        }
    EXPECT_EQ(std::uint8_t(after[4]) | std::uint8_t(after[5]) << 8 | std::uint8_t(after[6]) << 16,
              424242);
}

}  // namespace
