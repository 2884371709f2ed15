// The program's events in the order the views take them: those put back
// first, then what the terminal gives, translated from its input into
// events (a double click, auto-repeat while a button is held, each by the
// terminal's clock).
#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "framework/event.h"
#include "platform/terminal.h"

namespace framework {

class TEventQueue {
  public:
    explicit TEventQueue(platform::Terminal& terminal) : terminal_(terminal) {}

    // Comes out before anything the terminal gives, in the order put.
    void put(const TEvent& event) { put_.push_back(event); }
    std::optional<TEvent> takePut();

    // Something to wait for besides input: each time one of sources is
    // ready or the moment at (on the terminal's clock) has come, the wait
    // gives the broadcast cmWakeUp. An empty one waits for input alone.
    struct WakeUp {
        std::vector<platform::WakeSource> sources;
        std::optional<platform::TimePoint> at;
    };
    void setWakeUp(WakeUp wake);

    // What one wait on the terminal gave: an event for the views, a new
    // size or the end for the program, or nothing (a wait that only saw the
    // held modifiers change, or input that makes no event).
    struct Waited {
        enum class Kind { Nothing, Event, Resize, End } kind = Kind::Nothing;
        TEvent event;                  // Event
        platform::ResizeInput resize;  // Resize
        platform::EndInput end;        // End
    };
    Waited wait();

  private:
    int waitTimeout() const;
    TEvent translate(const platform::InputEvent& in);

    platform::Terminal& terminal_;
    std::deque<TEvent> put_;
    WakeUp wakeUp_;
    std::uint8_t buttons_ = 0;  // held, as the last mouse event told
    TPoint lastMouse_;
    platform::TimePoint nextAutoAt_{};
    platform::TimePoint lastDownTime_{};
    TPoint lastDownAt_{-1, -1};
};

}  // namespace framework
