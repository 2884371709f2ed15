// A long seeded storm of keys, clicks, drags, wheel turns and resizes against
// the application with a pilot loaded from a scratch copy of the sample.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/pilot_app.h"
#include "framework/desktop.h"
#include "framework/draw_surface.h"
#include "framework/file_dialog.h"
#include "framework/menu.h"
#include "framework/status_line.h"
#include "pilot/pilot_file.h"
#include "platform/directory.h"
#include "platform/keys.h"
#include "summary/summary_report.h"
#include "support/environment.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"

using namespace framework;
using namespace platform;
using namespace test_support;
namespace fs = std::filesystem;

namespace {

// TALVEN_STORM_SEED and TALVEN_STORM_EVENTS make a longer or another storm.
constexpr std::uint32_t kSeed = 1706;
constexpr int kEventCount = 100000;

std::uint32_t FromEnvironment(const char* name, std::uint32_t otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' ? static_cast<std::uint32_t>(value) : otherwise;
}
constexpr int kMaxWidth = 300, kMaxHeight = 100;

// The application as the storm drives it. The DOS shell would hand the
// test's own terminal to a shell, so it never reaches the host; and a file
// dialog always shows the scratch directory, so nothing chosen at random is
// written anywhere else.
class TStormApp : public app::TPilotApp {
  public:
    TStormApp(Terminal& terminal, std::string home)
        : app::TPilotApp(terminal, std::string("ROOKIE.PLT")), home_(std::move(home)) {}

    void getEvent(TEvent& event) override {
        app::TPilotApp::getEvent(event);
        if (event.what == evCommand && event.message.command == cmDosShell) clearEvent(event);
        auto* dialog = dynamic_cast<TFileDialog*>(topModal());
        if (dialog && dialog->directory() != home_) dialog->setDirectory(home_);
    }

  private:
    std::string home_;
};

// The pilot's file calls with faults in them, seeded as the storm is: now
// and then a write that stops half way on a full disk, a flush or a rename
// that fails with an I/O error.
class FaultyFiles : public FileSystem {
  public:
    explicit FaultyFiles(std::uint32_t seed) : rng_(seed) {}
    ssize_t write(int fd, const void* buf, std::size_t n) const override {
        if (fault()) return failWith(ENOSPC);
        if (n > 1 && fault()) return FileSystem::write(fd, buf, n / 2);
        return FileSystem::write(fd, buf, n);
    }
    int fsync(int fd) const override { return fault() ? failWith(EIO) : FileSystem::fsync(fd); }
    int rename(const std::string& from, const std::string& to) const override {
        return fault() ? failWith(EIO) : FileSystem::rename(from, to);
    }

  private:
    bool fault() const { return rng_() % 12 == 0; }
    static int failWith(int err) {
        errno = err;
        return -1;
    }
    mutable std::mt19937 rng_;
};

struct StormKey {
    std::uint16_t code;
    std::uint8_t modifiers;
};

// Typed characters leave out '.', '/' and '\': a typed name cannot leave
// the scratch directory. '*' and '?' make wildcards of the names typed.
std::vector<StormKey> TypedKeys() {
    std::vector<StormKey> keys;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                              " -+$#!@%^&()_=[]{};:'\",<>~`|*?\x82\x9A\xE1"))
        keys.push_back({static_cast<unsigned char>(c), 0});
    return keys;
}

std::vector<StormKey> CommandKeys() {
    std::vector<StormKey> keys;
    for (std::uint16_t k :
         {kbNoKey,    kbEsc,      kbBack,     kbTab,      kbShiftTab, kbEnter,     kbCtrlEnter,
          kbSpace,    kbF1,       kbF2,       kbF3,       kbF4,       kbF5,        kbF6,
          kbF7,       kbF8,       kbF9,       kbF10,      kbShiftF1,  kbShiftF6,   kbShiftF10,
          kbCtrlF1,   kbCtrlF5,   kbCtrlF10,  kbAltF1,    kbAltF3,    kbAltF10,    kbF11,
          kbF12,      kbHome,     kbUp,       kbPgUp,     kbLeft,     kbRight,     kbEnd,
          kbDown,     kbPgDn,     kbIns,      kbDel,      kbCtrlLeft, kbCtrlRight, kbCtrlEnd,
          kbCtrlPgDn, kbCtrlHome, kbCtrlPgUp, kbShiftIns, kbShiftDel, kbCtrlIns,   kbCtrlDel,
          kbAltSpace, kbAltMinus, kbAltEqual})
        keys.push_back({k, 0});
    for (char c = 'A'; c <= 'Z'; ++c) {
        keys.push_back({altLetterCode(c), kbAltShift});
        const auto ctrl = static_cast<std::uint16_t>(altLetterCode(c) | (c - 'A' + 1));
        keys.push_back({ctrl, kbCtrlShift});
    }
    for (char c = '0'; c <= '9'; ++c) keys.push_back({altDigitCode(c), kbAltShift});
    return keys;
}

// Writes the seeded stream into the terminal's script, keeping track of the
// screen size that its resizes set so that the mouse lands on the screen.
class Storm {
  public:
    Storm(MemoryTerminal& term, std::uint32_t seed) : term_(term), rng_(seed) {}

    void generate(int count) {
        while (pushed_ < count) {
            const std::uint32_t roll = pick(100);
            if (roll == 0 && pick(20) == 0)
                end();
            else if (roll == 1 && pick(5) == 0)
                longName();
            else if (roll < 55)
                key();
            else if (roll < 77)
                click();
            else if (roll < 87)
                drag();
            else if (roll < 94)
                wheel();
            else if (roll < 97)
                resize();
            else if (roll < 98)
                holdModifiers();
            else
                pause();
        }
    }

  private:
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }

    TPoint somewhere() {
        // Now and then a report that raced a shrink of the screen.
        if (pick(20) == 0) return {int(pick(kMaxWidth)), int(pick(kMaxHeight))};
        return {int(pick(std::uint32_t(width_))), int(pick(std::uint32_t(height_)))};
    }
    std::uint8_t mouseModifiers() {
        constexpr std::uint8_t kMods[] = {kbLeftShift, kbCtrlShift, kbAltShift};
        return pick(8) == 0 ? kMods[pick(3)] : 0;
    }
    void mouse(MouseAction action, TPoint at, std::uint8_t buttons, std::uint8_t mods) {
        term_.mouse(action, at.x, at.y, buttons, mods);
        ++pushed_;
    }

    void key() {
        const auto& table = pick(10) < 4 ? typed_ : commands_;
        StormKey k = table[pick(std::uint32_t(table.size()))];
        if (pick(10) == 0) k.modifiers |= kbLeftShift;
        term_.key(k.code, k.modifiers);
        ++pushed_;
    }
    void click() {
        const TPoint at = somewhere();
        const std::uint8_t button = pick(6) == 0 ? mbRightButton : mbLeftButton;
        const std::uint8_t mods = mouseModifiers();
        // Twice at once on the same cell is a double click.
        const int times = pick(4) == 0 ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            mouse(MouseAction::Down, at, button, mods);
            mouse(MouseAction::Up, at, 0, mods);
        }
    }
    void drag() {
        const TPoint from = somewhere(), to = somewhere();
        const int steps = 1 + int(pick(8));
        mouse(MouseAction::Down, from, mbLeftButton, 0);
        for (int i = 1; i <= steps; ++i) {
            const TPoint at{from.x + (to.x - from.x) * i / steps,
                            from.y + (to.y - from.y) * i / steps};
            mouse(MouseAction::Move, at, mbLeftButton, 0);
            // Held still for a while: the button repeats.
            if (pick(4) == 0) term_.advance(std::chrono::milliseconds(100 + pick(400)));
        }
        mouse(MouseAction::Up, to, 0, 0);
    }
    void wheel() {
        const TPoint at = somewhere();
        const int turns = 1 + int(pick(4));
        const auto way = pick(2) ? MouseAction::WheelUp : MouseAction::WheelDown;
        for (int i = 0; i < turns; ++i) mouse(way, at, 0, 0);
    }
    void resize() {
        constexpr TPoint kEnds[] = {
            {1, 1}, {kMaxWidth, kMaxHeight}, {1, kMaxHeight}, {kMaxWidth, 1}, {80, 25}};
        const std::uint32_t kind = pick(4);
        if (kind == 0) {
            const TPoint end = kEnds[pick(5)];
            width_ = end.x, height_ = end.y;
        } else if (kind == 1) {
            width_ = 1 + int(pick(4)), height_ = 1 + int(pick(4));
        } else {
            width_ = 1 + int(pick(kMaxWidth)), height_ = 1 + int(pick(kMaxHeight));
        }
        term_.resize(width_, height_);
        ++pushed_;
    }
    // The terminal closes or the program is told to end, between two events:
    // the edits go to a recovery copy and the user starts the program again.
    void end() {
        term_.end(pick(2) ? EndReason::HangUp : EndReason::Terminate, 129);
        ++pushed_;
        ++ends_;
    }
    // A name as long as a folder takes, or longer, with a wildcard now and then.
    void longName() {
        std::string name(200 + pick(120), static_cast<char>('a' + pick(26)));
        if (pick(3) == 0) name[pick(std::uint32_t(name.size()))] = pick(2) ? '*' : '?';
        term_.type(name);
        pushed_ += int(name.size());
    }

  public:
    int ends() const { return ends_; }

  private:
    // Time passes: the next click on the same cell is a click of its own.
    void pause() { term_.advance(std::chrono::milliseconds(50 + pick(700))); }
    void holdModifiers() {
        constexpr std::uint8_t kHeld[] = {0, kbLeftShift, kbCtrlShift, kbAltShift};
        const std::uint8_t held = kHeld[pick(4)];
        term_.then([&term = term_, held] { term.setShiftState(held); });
    }

    MemoryTerminal& term_;
    std::mt19937 rng_;
    int ends_ = 0;
    const std::vector<StormKey> typed_ = TypedKeys();
    const std::vector<StormKey> commands_ = CommandKeys();
    int width_ = 80, height_ = 25;
    int pushed_ = 0;
};

// The screen shows the view tree: the terminal holds exactly what the views
// draw afresh, laid out over the whole 80x25 screen.
void ExpectScreenOfTheViewTree(app::TPilotApp& app, const MemoryTerminal& term,
                               const std::string& menuRow) {
    ASSERT_EQ(term.width(), 80);
    ASSERT_EQ(term.height(), 25);
    EXPECT_EQ(app.getBounds(), TRect(0, 0, 80, 25));
    ASSERT_TRUE(app.menuBar && app.deskTop && app.statusLine);
    EXPECT_EQ(app.menuBar->getBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(app.deskTop->getBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(app.statusLine->getBounds(), TRect(0, 24, 80, 25));

    TScreenBuffer fresh;
    fresh.resize(80, 25);
    fresh.clear();
    app.drawTo(fresh, {0, 0}, app.getExtent());
    int differing = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            if (!(fresh.cells()[std::size_t(y * 80 + x)] == term.cell(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << term.dump();
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(fresh.ownerAt(x, 0), app.menuBar) << x;
        EXPECT_EQ(fresh.ownerAt(x, 24), app.statusLine) << x;
    }
    EXPECT_EQ(term.row(0), menuRow);
}

// What the storm may leave in the scratch directory: pilot files and the
// recovery copies of an end that are whole records, the summaries it wrote
// (187 CR LF lines, under whatever name it typed), and nothing else.
void ExpectOnlyWholeFiles(const ScratchDir& dir) {
    for (const std::string& name : dir.entries()) {
        if (name == "home") continue;  // the state folder: copies are checked where they are
        const auto bytes = readBytes(dir / name);
        const std::string text(bytes.begin(), bytes.end());
        if (name.ends_with(".PLT") || name.find(".PLT.save") != std::string::npos) {
            EXPECT_EQ(bytes.size(), pilot::kPilotRecordSize) << name;
        } else if (name.ends_with(".SUM") || text.starts_with(" ")) {
            std::size_t lines = 0;
            for (std::size_t at = text.find("\r\n"); at != std::string::npos;
                 at = text.find("\r\n", at + 2))
                ++lines;
            EXPECT_EQ(lines, summary::kSummaryLineCount) << name;
            EXPECT_TRUE(text.ends_with("\r\n")) << name;
        } else {
            ADD_FAILURE() << "left behind: " << name;
        }
    }
}

struct InScratch {
    ScratchDir dir;
    fs::path saved = fs::current_path();
    InScratch() { fs::current_path(dir.path()); }
    ~InScratch() { fs::current_path(saved); }
};

}  // namespace

TEST(EventStorm, LeavesTheScreenOfTheViewTreeAndAWholePilotFile) {
    InScratch scratch;
    const auto sample = readBytes(std::string(TALVEN_SOURCE_DIR) + "/samples/ROOKIE.PLT");
    ASSERT_EQ(sample.size(), pilot::kPilotRecordSize);
    writeBytes(scratch.dir / "ROOKIE.PLT", sample);
    // No print command and no shell to be found: F7 reports the failed job.
    const ScopedEnv path("PATH", scratch.dir / "no-such-dir");
    const ScopedEnv shell("SHELL", scratch.dir / "no-such-shell");

    const std::uint32_t seed = FromEnvironment("TALVEN_STORM_SEED", kSeed);
    const int count = int(FromEnvironment("TALVEN_STORM_EVENTS", kEventCount));
    SCOPED_TRACE(testing::Message()
                 << "TALVEN_STORM_SEED=" << seed << " TALVEN_STORM_EVENTS=" << count);
    const ScopedEnv home_("HOME", scratch.dir / "home");
    const ScopedEnv state("XDG_STATE_HOME", scratch.dir / "home/state");

    MemoryTerminal term(80, 25);
    const std::string home = currentDirectory();
    const FaultyFiles faults(seed);
    std::unique_ptr<TStormApp> app = std::make_unique<TStormApp>(term, home);
    app->state.files = &faults;
    std::string menuRow;
    term.then([&] {
        ASSERT_TRUE(app->state.pilotLoaded);
        menuRow = term.row(0);
    });
    Storm storm(term, seed);
    storm.generate(count);
    term.resize(80, 25);
    bool checked = false;
    term.then([&] {
        ExpectScreenOfTheViewTree(*app, term, menuRow);
        checked = true;
    });

    // A quit ends this run of the program; it says goodbye, and the user
    // starts it again on the same file.
    // An end keeps the edits and ends the program the same way.
    int ended = 0;
    for (bool more = true; more;) {
        try {
            app->run();
            app->shutDown();
        } catch (const InputExhausted&) {
            more = false;
            continue;
        } catch (const TProgramEnded&) {
            ++ended;
        }
        app.reset();
        app = std::make_unique<TStormApp>(term, home);
        app->state.files = &faults;
    }
    EXPECT_EQ(ended, storm.ends());
    if (count >= kEventCount) {
        EXPECT_GT(ended, 0) << "no end came between the events";
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(term.suspendCount(), 0) << "the DOS shell reached the host";

    // Unchanged or saved, the pilot file is there and holds a whole record.
    EXPECT_EQ(readBytes(scratch.dir / "ROOKIE.PLT").size(), pilot::kPilotRecordSize);
    ExpectOnlyWholeFiles(scratch.dir);
    // What the program holds as saved is what its file holds.
    if (app->state.pilotLoaded && app->state.pilotSaved) {
        const auto saved = readBytes(app->pilotFileName);
        EXPECT_TRUE(std::ranges::equal(saved, app->pilot.bytes())) << app->pilotFileName;
    }
}
