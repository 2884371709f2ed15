// The real terminal in a pseudo terminal of its own: what a user's terminal
// sees it send and what it makes of what is typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/terminfo_terminal.h"
#include "support/pty_child.h"

namespace platform {
namespace {

using testing_support::PtyChild;

// What openRealTerminal says in a child with the given set-up.
std::string openError(const std::function<void()>& prepare) {
    PtyChild child(80, 25, [&prepare](const PtyChild::Channel& ch) {
        prepare();
        std::string error;
        auto t = openRealTerminal(error);
        ch.line(t ? "opened" : error);
    });
    return child.readLine();
}

TEST(RealTerminal, RefusesWhatIsNoTerminal) {
    auto nullOn = [](int fd) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, fd);
    };
    EXPECT_EQ(openError([&] { nullOn(0); }), "Standard input is not a terminal.");
    EXPECT_EQ(openError([&] { nullOn(1); }), "Standard output is not a terminal.");
    EXPECT_EQ(openError([] { ::unsetenv("TERM"); }),
              "TERM is not set, so the terminal type is unknown.");
    EXPECT_EQ(openError([] { ::setenv("TERM", "dumb", 1); }),
              "Terminal type 'dumb' cannot move the cursor.");
    EXPECT_EQ(openError([] { ::setenv("TERM", "no-such-terminal-type", 1); }),
              "Cannot use the terminal: unknown terminal type 'no-such-terminal-type'.");
    EXPECT_EQ(openError([] { ::setenv("TERM", "no\x1b[2J", 1); }),
              "Cannot use the terminal: unknown terminal type 'no'$'\\033''[2J'.");
}

void setTerminalEnvironment(const char* term) {
    ::setenv("TERM", term, 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::unsetenv("NO_COLOR");
    ::unsetenv("COLORTERM");
    ::unsetenv("TALVEN_PALETTE");
}

std::string describe(const std::optional<InputEvent>& e) {
    if (!e) return "none";
    char buf[80];
    switch (e->kind) {
        case InputEvent::Kind::Key:
            std::snprintf(buf, sizeof buf, "key %04X %X", e->key.keyCode, e->key.modifiers);
            break;
        case InputEvent::Kind::Mouse:
            std::snprintf(buf, sizeof buf, "mouse %d %d,%d %X", int(e->mouse.action), e->mouse.x,
                          e->mouse.y, e->mouse.buttons);
            break;
        case InputEvent::Kind::Resize:
            std::snprintf(buf, sizeof buf, "resize %dx%d", e->resize.width, e->resize.height);
            break;
        case InputEvent::Kind::End:
            std::snprintf(buf, sizeof buf, "end %s %d",
                          e->end.reason == EndReason::HangUp ? "hang-up" : "terminate",
                          e->end.exitStatus);
            break;
    }
    return buf;
}

bool canonical(const termios& t) {
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

TEST(RealTerminal, SessionInAPseudoTerminal) {
    PtyChild child(100, 30, [](const PtyChild::Channel& ch) {
        setTerminalEnvironment("xterm-256color");
        std::string error;
        auto t = openRealTerminal(error);
        if (!t) {
            ch.line(error);
            return;
        }
        ch.line(std::to_string(t->width()) + "x" + std::to_string(t->height()) + " mode " +
                std::to_string(int(t->mode())) + " held " +
                std::to_string(t->reportsHeldModifiers()) + " poll " +
                std::to_string(t->pollInterval()));
        termios modes{};
        ::tcgetattr(0, &modes);
        ch.line(canonical(modes) || (modes.c_lflag & ISIG) || (modes.c_iflag & IXON) ? "cooked"
                                                                                     : "raw");
        std::vector<Cell> cells(std::size_t(t->width() * t->height()));
        cells[0] = Cell{0xC9, 0x1F};
        cells[1] = Cell{0xCD, 0x1F};
        t->flush(cells, 0, 0, false);
        ch.line("flushed");
        ch.waitGo();
        t->flush(cells, 0, 0, false);
        ch.line("flushed again");
        auto withShift = [&t](std::optional<InputEvent> e) {
            return describe(e) + " shift " + std::to_string(t->shiftState());
        };
        ch.line(withShift(t->waitEvent(5000)));
        ch.line(describe(t->waitEvent(5000)));  // the resize
        ch.line(std::to_string(t->width()) + "x" + std::to_string(t->height()));
        ch.line(withShift(t->waitEvent(50)));
        ch.line(describe(t->waitEvent(5000)));  // a lone Esc
        ch.line(describe(t->waitEvent(5000)));  // Ctrl+C is a key
        ch.line(describe(t->waitEvent(5000)));  // a click
        t->suspend();
        ::tcgetattr(0, &modes);
        ch.line(canonical(modes) ? "suspended cooked" : "suspended raw");
        ch.waitGo();
        t->resume();
        ch.line("resumed");
        ch.waitGo();
        t.reset();
        ::tcgetattr(0, &modes);
        ch.line(canonical(modes) ? "closed cooked" : "closed raw");
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.readLine(), "100x30 mode 0 held 0 poll -1");
    EXPECT_EQ(child.readLine(), "raw");
    EXPECT_EQ(child.readLine(), "flushed");
    std::string out = child.output();
    EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos) << "alternate screen";
    EXPECT_NE(out.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos) << "mouse on";
    // 256 colours: the PC's own white and blue, as the nearest fixed entries.
    EXPECT_NE(out.find("38;5;231;48;5;19m\u2554\u2550"), std::string::npos) << "white on blue";

    child.go();
    EXPECT_EQ(child.readLine(), "flushed again");
    EXPECT_EQ(child.output(), "") << "an unchanged screen writes nothing";

    child.type("\x1b[1;5D");
    EXPECT_EQ(child.readLine(), "key 7300 4 shift 4");
    child.resize(90, 20);
    EXPECT_EQ(child.readLine(), "resize 90x20");
    EXPECT_EQ(child.readLine(), "90x20");
    EXPECT_EQ(child.readLine(), "none shift 0");
    child.type("\x1b");
    EXPECT_EQ(child.readLine(), "key 011B 0");
    child.type("\x03");
    EXPECT_EQ(child.readLine(), "key 2E03 4");
    child.type("\x1b[<0;5;3M");
    EXPECT_EQ(child.readLine(), "mouse 0 4,2 1");

    EXPECT_EQ(child.readLine(), "suspended cooked");
    out = child.output();
    EXPECT_NE(out.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos) << "mouse off";
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "normal screen";
    child.go();
    EXPECT_EQ(child.readLine(), "resumed");
    out = child.output();
    EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos);
    // The new size reaches the program first; the screen comes with its next flush.
    child.go();
    EXPECT_EQ(child.readLine(), "closed cooked");
    EXPECT_NE(child.output().find("\x1b[?1049l"), std::string::npos);
    EXPECT_EQ(child.wait(), 0);
}

// A terminal of the extended key protocol: asked on start, then held
// modifiers come from its reports, and a modifier by itself wakes the caller.
TEST(RealTerminal, ExtendedKeyProtocolGivesTheHeldModifiers) {
    PtyChild child(40, 10, [](const PtyChild::Channel& ch) {
        setTerminalEnvironment("xterm-256color");
        std::string error;
        auto t = openRealTerminal(error);
        if (!t) return ch.line(error);
        auto state = [&t](const std::optional<InputEvent>& e) {
            return describe(e) + " held " + std::to_string(t->reportsHeldModifiers()) + " shift " +
                   std::to_string(t->shiftState());
        };
        ch.line(state(std::nullopt));
        ch.waitGo();
        ch.line(state(t->waitEvent(200)));   // the answer alone: no event, nothing held
        ch.line(state(t->waitEvent(5000)));  // Alt down
        ch.line(state(t->waitEvent(5000)));  // Alt+O
        ch.line(state(t->waitEvent(5000)));  // Alt up
        t.reset();
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.readLine(), "none held 0 shift 0");
    EXPECT_NE(child.output().find("\x1b[>31u\x1b[?u"), std::string::npos) << "flags pushed, asked";
    child.type("\x1b[?31u");
    child.go();
    EXPECT_EQ(child.readLine(), "none held 1 shift 0") << "the wait ran out";
    child.type("\x1b[57443u");
    EXPECT_EQ(child.readLine(1000), "none held 1 shift 8");
    child.type("\x1b[111;3u\x1b[111;3:3u");
    EXPECT_EQ(child.readLine(), "key 1800 8 held 1 shift 8");
    child.type("\x1b[57443;1:3u");
    EXPECT_EQ(child.readLine(1000), "none held 1 shift 0");
    std::string out = child.output();
    EXPECT_NE(out.find("\x1b[<u"), std::string::npos) << "popped";
    EXPECT_LT(out.find("\x1b[<u"), out.find("\x1b[?1049l")) << "before the screen goes";
    EXPECT_EQ(child.wait(), 0);
}

// Runs are repeated only where the terminal showed, by the cursor's place
// after a test, that it repeats them: ASCII moves it one cell, the shade two
// (some terminals ignore the repeat, some drop it beyond ASCII). The first
// screen waits for no answer: it paints over the test without repeating even
// when the answer is there already, and the screen after the answer was read
// repeats what it showed.
TEST(RealTerminal, RepeatsOnlyWhatTheTerminalShowedItCan) {
    struct Answer {
        const char* bytes;
        bool ascii, shade;
    };
    const Answer answers[] = {
        {"\x1b[2;6R\x1b[?1;2c", true, true},    // both repeats moved the cursor
        {"\x1b[2;4R\x1b[?1;2c", true, false},   // the shade's did nothing
        {"\x1b[2;5R\x1b[?1;2c", false, true},   // the letter's did nothing
        {"\x1b[2;3R\x1b[?1;2c", false, false},  // neither did anything
        {"\x1b[3;6R\x1b[?1;2c", false, false},  // a report from elsewhere
        {"\x1b[?1;2c", false, false},           // no position reported
    };
    const std::string probe = "\x1b[2;1Hx\x1b[1b\u2591\x1b[2b\x1b[6n\x1b[c";
    for (const Answer& answer : answers) {
        PtyChild child(20, 4, [](const PtyChild::Channel& ch) {
            setTerminalEnvironment("xterm-256color");
            std::string error;
            auto t = openRealTerminal(error);
            if (!t) return ch.line(error);
            std::vector<Cell> cells(80, Cell{0xB0, 0x07});
            std::fill(cells.begin() + 40, cells.end(), Cell{'=', 0x07});
            t->flush(cells, 0, 0, false);
            ch.line("first");
            ch.waitGo();
            ch.line(describe(t->waitEvent(100)));  // reads the answer
            std::rotate(cells.begin(), cells.begin() + 40, cells.end());
            t->flush(cells, 0, 0, false);
            ch.line("second");
        });
        child.type(answer.bytes);
        ASSERT_EQ(child.readLine(), "first");
        const std::string first = child.output();
        const std::size_t asked = first.find(probe);
        ASSERT_NE(asked, std::string::npos) << "the test is asked";
        const std::size_t painted = first.find("\u2591\u2591", asked);
        ASSERT_NE(painted, std::string::npos) << "the screen comes after the test";
        EXPECT_EQ(first.find("\x1b[19b", asked), std::string::npos) << answer.bytes;
        child.go();
        EXPECT_EQ(child.readLine(), "none") << "the answer is no key";
        ASSERT_EQ(child.readLine(), "second");
        const std::string second = child.output();
        EXPECT_EQ(second.find("\u2591\x1b[19b") != std::string::npos, answer.shade) << answer.bytes;
        EXPECT_EQ(second.find("=\x1b[19b") != std::string::npos, answer.ascii) << answer.bytes;
        EXPECT_EQ(child.wait(), 0);
    }
}

TEST(RealTerminal, ResumeRepaintsTheLastScreen) {
    PtyChild child(20, 5, [](const PtyChild::Channel& ch) {
        setTerminalEnvironment("xterm");  // eight colours
        std::string error;
        auto t = openRealTerminal(error);
        if (!t) return ch.line(error);
        std::vector<Cell> cells(100, Cell{' ', 0x07});
        cells[21] = Cell{'Q', 0x1E};
        t->flush(cells, 0, 0, false);
        t->suspend();
        t->flush(cells, 0, 0, false);  // while suspended: nothing
        ch.line("suspended");
        ch.waitGo();
        t->resume();
        ch.line("resumed");
        ch.waitGo();
    });
    EXPECT_EQ(child.readLine(), "suspended");
    std::string before = child.output();
    EXPECT_NE(before.find("\x1b[1;33;44mQ"), std::string::npos) << "bold yellow on blue";
    child.go();
    EXPECT_EQ(child.readLine(), "resumed");
    std::string after = child.output();
    EXPECT_NE(after.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(after.find("\x1b[1;33;44mQ"), std::string::npos) << "repainted";
    child.go();
}

// A terminal that a child keeps to its end; reachable, so the leak check stays quiet.
Terminal* volatile kept = nullptr;  // volatile: the store must survive the optimiser

// Every way out leaves the terminal in its normal modes.
TEST(RealTerminal, RestoredOnCrashAndExit) {
    struct Case {
        const char* what;
        std::function<void()> childEnd;  // how the child ends itself
        bool (*check)(int status);
    };
    const Case cases[] = {
        {"abort", [] { std::abort(); },
         [](int s) { return WIFSIGNALED(s) && WTERMSIG(s) == SIGABRT; }},
        {"exit", [] { std::exit(3); }, [](int s) { return WIFEXITED(s) && WEXITSTATUS(s) == 3; }},
    };
    for (const Case& c : cases) {
        PtyChild child(40, 10, [&c](const PtyChild::Channel& ch) {
            setTerminalEnvironment("xterm-256color");
            std::string error;
            auto t = openRealTerminal(error);
            if (!t) return ch.line(error);
            ch.line("open");
            kept = t.release();
            ch.waitGo();
            c.childEnd();
        });
        ASSERT_EQ(child.readLine(), "open") << c.what;
        child.output();
        EXPECT_FALSE(canonical(child.modes())) << c.what;
        child.go();
        int status = child.wait();
        EXPECT_TRUE(c.check(status)) << c.what << ": status " << status;
        EXPECT_TRUE(canonical(child.modes())) << c.what;
        std::string out = child.output();
        EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << c.what;
        EXPECT_NE(out.find("\x1b[?1000l"), std::string::npos) << c.what;
        EXPECT_NE(out.find("\x1b[23;0t"), std::string::npos) << c.what << ": the user's title";
    }
}

// The user's title is kept while ours shows and given back at every leave;
// ours comes again after a resume. Never on a terminal that takes no title.
TEST(RealTerminal, TitleSavedShownAndGivenBack) {
    for (const char* term : {"xterm", "linux"}) {
        SCOPED_TRACE(term);
        PtyChild child(20, 5, [term](const PtyChild::Channel& ch) {
            setTerminalEnvironment(term);
            std::string error;
            auto t = openRealTerminal(error);
            if (!t) return ch.line(error);
            t->setTitle("ROOKIE.PLT - TALVEN");
            ch.line("titled");
            ch.waitGo();
            t->suspend();
            t->resume();
            ch.line("resumed");
            ch.waitGo();
            t.reset();
            ch.line("closed");
        });
        const bool takes = std::string_view(term) == "xterm";
        const std::string title = "\x1b]2;ROOKIE.PLT - TALVEN\x07";
        ASSERT_EQ(child.readLine(), "titled");
        std::string out = child.output();
        const auto saved = out.find("\x1b[22;0t");
        EXPECT_EQ(saved != std::string::npos, takes) << out;
        EXPECT_EQ(out.find(title) != std::string::npos && out.find(title) > saved, takes);
        child.go();
        ASSERT_EQ(child.readLine(), "resumed");
        out = child.output();
        const auto back = out.find("\x1b[23;0t");
        EXPECT_EQ(back != std::string::npos && out.find("\x1b[22;0t", back) != std::string::npos,
                  takes)
            << out;
        EXPECT_EQ(out.find(title) != std::string::npos && out.find(title) > back, takes) << out;
        child.go();
        ASSERT_EQ(child.readLine(), "closed");
        out = child.output();
        EXPECT_EQ(out.find("\x1b[23;0t") != std::string::npos, takes) << out;
        if (!takes) {
            EXPECT_EQ(out.find("\x1b]"), std::string::npos);
        }
    }
}

// A hangup, a termination or the terminal gone reach the owner as one End
// event from the wait, and nothing ends by itself: the owner keeps what must
// be kept first, then gives the terminal back.
TEST(RealTerminal, HangupTerminationAndLossComeAsOneEnd) {
    struct Case {
        const char* what;
        std::function<void(PtyChild&)> end;
        bool hangupIgnored;  // only the lost input can tell
        const char* event;
    };
    const Case cases[] = {
        {"SIGTERM", [](PtyChild& c) { c.signal(SIGTERM); }, false, "end terminate 143"},
        {"SIGHUP", [](PtyChild& c) { c.signal(SIGHUP); }, false, "end hang-up 129"},
        {"terminal gone", [](PtyChild& c) { c.closeTerminal(); }, true, "end hang-up 129"},
    };
    for (const Case& c : cases) {
        PtyChild child(40, 10, [&c](const PtyChild::Channel& ch) {
            setTerminalEnvironment("xterm-256color");
            std::string error;
            auto t = openRealTerminal(error);
            if (!t) return ch.line(error);
            if (c.hangupIgnored) ::signal(SIGHUP, SIG_IGN);
            ch.line("open");
            ch.line(describe(t->waitEvent(10000)));
            termios modes{};
            ch.line(::tcgetattr(0, &modes) == 0 && canonical(modes) ? "cooked" : "not cooked");
            ch.line(describe(t->waitEvent(100)));  // once only, and no spinning
            t.reset();
            ch.line("closed");
        });
        ASSERT_EQ(child.readLine(), "open") << c.what;
        c.end(child);
        EXPECT_EQ(child.readLine(), c.event) << c.what;
        EXPECT_EQ(child.readLine(), "not cooked") << c.what << ": the owner gives it back";
        EXPECT_EQ(child.readLine(), "none") << c.what;
        EXPECT_EQ(child.readLine(), "closed") << c.what;
        EXPECT_EQ(child.wait(), 0) << c.what;
    }
}

}  // namespace
}  // namespace platform
