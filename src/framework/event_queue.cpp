/*
 * Turns terminal input into events for the views and makes up those the terminal does not give:
 * auto-repeat, double clicks and wake-ups. A wait lasts no longer than waitTimeout allows, then
 * either reports what fell due or hands the input to translate. That keeps the held buttons and
 * the last mouse position, from which a later wait builds evMouseAuto. wait does not look at
 * events put back, so the caller has to ask takePut first.
 */
#include "framework/event_queue.h"

#include <algorithm>
#include <chrono>

#include "framework/commands.h"

using namespace platform;

namespace framework {

namespace {
constexpr auto kAutoRepeat = std::chrono::milliseconds(100);
constexpr auto kDoubleClick = std::chrono::milliseconds(400);
}  // namespace

std::optional<TEvent> TEventQueue::takePut() {
    if (put_.empty()) return std::nullopt;
    TEvent event = put_.front();
    put_.pop_front();
    return event;
}

void TEventQueue::setWakeUp(WakeUp wake) {
    wakeUp_ = std::move(wake);
    // The parameter has been moved from by now, so the sources are read from the member.
    terminal_.watch(wakeUp_.sources);
}

TEventQueue::Waited TEventQueue::wait() {
    Waited got;
    std::optional<InputEvent> in = terminal_.waitEvent(waitTimeout());
    if (!in) {
        // A wait may also end early, when only the held modifiers changed.
        if (buttons_ && terminal_.now() >= nextAutoAt_) {
            // Counted from now, not from the moment that was due, so a long delay brings one
            // repeat and not a burst.
            nextAutoAt_ = terminal_.now() + kAutoRepeat;
            got.kind = Waited::Kind::Event;
            got.event.what = evMouseAuto;
            got.event.mouse.where = lastMouse_;
            got.event.mouse.buttons = buttons_;
        } else if (!wakeUp_.sources.empty() || wakeUp_.at) {
            got.kind = Waited::Kind::Event;
            got.event = TEvent::broadcast(cmWakeUp);
        }
        return got;
    }
    // Input of whatever kind puts the next repeat off by a full interval; after a press this
    // starts the count.
    nextAutoAt_ = terminal_.now() + kAutoRepeat;
    switch (in->kind) {
        case InputEvent::Kind::Resize:
            got.kind = Waited::Kind::Resize;
            got.resize = in->resize;
            break;
        case InputEvent::Kind::End:
            got.kind = Waited::Kind::End;
            got.end = in->end;
            break;
        case InputEvent::Kind::Key:
        case InputEvent::Kind::Mouse:
            got.event = translate(*in);
            if (got.event.what != evNothing) got.kind = Waited::Kind::Event;
            break;
    }
    return got;
}

int TEventQueue::waitTimeout() const {
    // A negative timeout sets no limit: the first moment replaces it, and a later one can only
    // shorten it.
    int timeout = terminal_.pollInterval();
    const auto until = [&](TimePoint at) {
        // Rounded up, or the wait could end just before the moment: 0.4 ms left gives 1, not 0.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(at - terminal_.now()).count();
        // A moment already past gives 0, and the upper bound keeps the count within an int.
        const int ms = int(std::clamp<decltype(left)>(left, 0, 1 << 30));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    // While a button is held, the wait ends in time for the next auto-repeat.
    if (buttons_) until(nextAutoAt_);
    if (wakeUp_.at) until(*wakeUp_.at);
    return timeout;
}

TEvent TEventQueue::translate(const InputEvent& in) {
    TEvent event;
    if (in.kind == InputEvent::Kind::Key) {
        event.what = evKeyDown;
        event.keyDown = {in.key.keyCode, in.key.modifiers};
        return event;
    }
    const MouseInput& m = in.mouse;
    event.mouse.where = {m.x, m.y};
    event.mouse.modifiers = m.modifiers;
    lastMouse_ = event.mouse.where;
    switch (m.action) {
        case MouseAction::Down: {
            const TimePoint now = terminal_.now();
            event.what = evMouseDown;
            // A press that names no button counts as the left one, so buttons_ is not 0 and
            // auto-repeat runs.
            event.mouse.buttons = m.buttons ? m.buttons : std::uint8_t(mbLeftButton);
            event.mouse.doubleClick =
                lastDownAt_ == event.mouse.where && now - lastDownTime_ < kDoubleClick;
            // After a double click no place is remembered, so a quick third press in the same cell
            // is a single click again.
            lastDownAt_ = event.mouse.doubleClick ? TPoint{-1, -1} : event.mouse.where;
            lastDownTime_ = now;
            buttons_ = event.mouse.buttons;
            break;
        }
        case MouseAction::Up:
            event.what = evMouseUp;
            event.mouse.buttons = 0;
            // A release counts as all buttons up, which stops the auto-repeat.
            buttons_ = 0;
            break;
        case MouseAction::Move:
            event.what = evMouseMove;
            event.mouse.buttons = m.buttons;
            buttons_ = m.buttons;
            break;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown:
            event.what = evMouseWheel;
            event.mouse.wheel = m.action == MouseAction::WheelUp ? WheelDir::Up : WheelDir::Down;
            break;
    }
    return event;
}

}  // namespace framework
