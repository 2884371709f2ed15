/*
 * Tests the test support itself: that a run and its script must end together, and that the
 * simulated clock moves only as scripted. The first group drives a whole program through the
 * harness and catches the failures it is expected to raise. The clock tests call waitEvent
 * directly on a bare terminal, with no program around it.
 */
#include "support/scripted_run.h"

#include <gtest/gtest-spi.h>

#include "platform/keys.h"
#include "support/harness.h"

using namespace platform;

namespace {

// Ends the program at this point of the script (the key lets the loop see it).
void quitHere(Harness<>& h) {
    // The function runs inside waitEvent, which then looks for the next step and doesn't return.
    // Without the key after it, the script would run out and the wait would throw before the loop
    // could notice the quit.
    h.term.then([&] { h.app->endModal(framework::cmQuit); });
    h.term.key(0);
}

// The harness itself: a script and a run that do not end together fail the test.
TEST(ScriptedRun, FailsWhenScriptAndRunDoNotEndTogether) {
    // The macro accepts exactly one failure. The harness lives inside the block so that its
    // destructor is covered too; it adds no second failure because RunScripted clears the leftover
    // steps after reporting them.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness<> h;
            quitHere(h);
            h.term.key(kbEsc);
            h.term.then([] {});
            h.run();
        },
        "2 script step(s) left: key 011B; then-step;");
    // Nothing here quits, so the wait after Esc throws and run() gives false.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness<> h;
            h.term.key(kbEsc);
            EXPECT_FALSE(h.run());
        },
        "the script ran out before the run ended");
    EXPECT_NONFATAL_FAILURE(
        {
            Harness<> h;
            quitHere(h);
            h.runUntilScriptEnds();
        },
        "the run ended before its script ran out");
    // Nothing runs, so the report comes from the harness's destructor.
    EXPECT_NONFATAL_FAILURE(
        {
            Harness<> h;
            h.term.click(3, 4);
        },
        "never run: 2 script step(s) left: mouse down at 3,4; mouse up at 3,4;");
}

TEST(ScriptedRun, PassesWhenBothEndTogether) {
    // One harness serves three runs in turn, which works because each run leaves the script empty
    // for the next.
    Harness<> h;
    h.term.key(kbEsc);
    quitHere(h);
    EXPECT_TRUE(h.run());
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runUntilScriptEnds());
    h.term.key(kbEsc);
    EXPECT_TRUE(h.runModal([&] { h.term.waitEvent(-1); }));
}

// The in-memory clock moves only through scripted waits, and a wait for input
// with a timeout ends within them.
TEST(MemoryTerminalClock, WaitsPassAsTheCallerWaits) {
    // The steps fall due at 0 (a), 250 (b), 300 (c) and 400 ms (d), and the waits below cross
    // these points in different ways.
    MemoryTerminal term;
    const TimePoint start = term.now();
    auto since = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(term.now() - start).count();
    };
    term.key('a');
    term.advance(std::chrono::milliseconds(250));
    term.key('b');
    term.advance(std::chrono::milliseconds(50));
    term.key('c');
    term.advance(std::chrono::milliseconds(100));
    term.key('d');
    ASSERT_TRUE(term.waitEvent(100));
    EXPECT_EQ(since(), 0) << "input comes at once";
    EXPECT_FALSE(term.waitEvent(100));
    EXPECT_FALSE(term.waitEvent(100));
    EXPECT_EQ(since(), 200);
    auto b = term.waitEvent(100);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->key.keyCode, 'b');
    EXPECT_EQ(since(), 250) << "the key came half way through the third wait";
    auto c = term.waitEvent(-1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->key.keyCode, 'c');
    EXPECT_EQ(since(), 300) << "a blocking wait sits the whole wait out";
    // The tie uses up the advance as well, so the next wait gets d with no more time passing.
    EXPECT_FALSE(term.waitEvent(100)) << "a timeout as long as the wait ends it first";
    EXPECT_EQ(since(), 400);
    ASSERT_TRUE(term.waitEvent(100));
    EXPECT_EQ(since(), 400);
}

TEST(MemoryTerminalClock, PollingWithoutWaitingIsCaught) {
    MemoryTerminal term;
    term.advance(std::chrono::milliseconds(10));
    // Polls with a zero timeout take nothing off the 10 ms, so the advance never ends; the 1001st
    // poll in a row throws, well within the 2000.
    EXPECT_THROW(for (int i = 0; i < 2000; ++i) term.waitEvent(0), BusyWaiting);
    term.clearScript();
}

}  // namespace
