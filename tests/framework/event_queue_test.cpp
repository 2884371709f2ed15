// The event queue alone: what the terminal's input becomes, and when, by the
// terminal's clock.
#include "framework/event_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/memory_terminal.h"

using namespace framework;
using namespace platform;
using std::chrono::milliseconds;

namespace {

// Every event of the kinds asked for that the queue gives until the script is
// used up, with the time it came (ms after the start) and where the mouse was.
std::vector<std::string> Drain(MemoryTerminal& term, TEventQueue& queue,
                               std::uint16_t kinds = evMouse | evKeyDown) {
    const TimePoint start = term.now();
    std::vector<std::string> seen;
    try {
        for (;;) {
            const TEventQueue::Waited got = queue.wait();
            const TEvent& e = got.event;
            if (got.kind != TEventQueue::Waited::Kind::Event || !(e.what & kinds)) continue;
            const auto at = std::chrono::duration_cast<milliseconds>(term.now() - start).count();
            std::string line;
            switch (e.what) {
                case evMouseDown:
                    line = e.mouse.doubleClick ? "double" : "down";
                    break;
                case evMouseUp:
                    line = "up";
                    break;
                case evMouseMove:
                    line = "move";
                    break;
                case evMouseAuto:
                    line = "auto";
                    break;
                case evMouseWheel:
                    line = "wheel";
                    break;
                case evKeyDown:
                    line = "key";
                    break;
                default:
                    line = "other";
                    break;
            }
            if (e.what & evMouse)
                line +=
                    " " + std::to_string(e.mouse.where.x) + "," + std::to_string(e.mouse.where.y);
            seen.push_back(line + " @" + std::to_string(at));
        }
    } catch (const InputExhausted&) {
    }
    return seen;
}

}  // namespace

// A second press on the same cell within the double-click time is a double
// click; a press elsewhere or later is not, and a double click starts the
// count afresh.
TEST(EventQueue, DoubleClickNeedsTheSameCellInTime) {
    struct Click {
        int x, gapMs;
    };
    const struct {
        const char* what;
        std::vector<Click> clicks;
        std::vector<std::string> downs;
    } cases[] = {
        {"same cell", {{5, 0}, {5, 100}}, {"down 5,2 @0", "double 5,2 @100"}},
        {"next cell", {{5, 0}, {6, 100}}, {"down 5,2 @0", "down 6,2 @100"}},
        {"too late", {{5, 0}, {5, 400}}, {"down 5,2 @0", "down 5,2 @400"}},
        {"third press",
         {{5, 0}, {5, 100}, {5, 100}},
         {"down 5,2 @0", "double 5,2 @100", "down 5,2 @200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTerminal term;
        TEventQueue queue(term);
        for (const Click& click : c.clicks) {
            if (click.gapMs) term.advance(milliseconds(click.gapMs));
            term.click(click.x, 2);
        }
        EXPECT_EQ(Drain(term, queue, evMouseDown), c.downs);
    }
}

// While a button is held the mouse repeats every tenth of a second where it
// was last seen, counted from the last input; released, or turning the
// wheel, nothing repeats however long the wait.
TEST(EventQueue, AutoRepeatWhileAButtonIsHeldByTheClock) {
    MemoryTerminal term;
    TEventQueue queue(term);
    term.mouse(MouseAction::Down, 3, 4);
    term.advance(milliseconds(250));
    term.mouse(MouseAction::Move, 4, 4, mbLeftButton);
    term.advance(milliseconds(120));
    term.mouse(MouseAction::Up, 4, 4, 0);
    term.advance(milliseconds(300));
    term.mouse(MouseAction::WheelDown, 4, 4, 0);
    term.advance(milliseconds(300));
    term.key('a');
    EXPECT_EQ(
        Drain(term, queue),
        (std::vector<std::string>{"down 3,4 @0", "auto 3,4 @100", "auto 3,4 @200", "move 4,4 @250",
                                  "auto 4,4 @350", "up 4,4 @370", "wheel 4,4 @670", "key @970"}));
}
