#include "framework/program.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

#include "framework/desktop.h"
#include "framework/menu.h"
#include "framework/palettes.h"
#include "framework/status_line.h"
#include "framework/window.h"
#include "platform/keys.h"
#include "platform/shell.h"

using namespace platform;

namespace framework {

TProgram* TProgram::application = nullptr;

namespace {
constexpr auto kAutoRepeat = std::chrono::milliseconds(100);
constexpr auto kDoubleClick = std::chrono::milliseconds(400);
// Past this many separate areas to draw, one around them all costs less to track.
constexpr std::size_t kMaxDirtyAreas = 8;
}  // namespace

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(0, 0, terminal.width(), terminal.height())), terminal_(terminal) {
    application = this;
    screen_.resize(terminal.width(), terminal.height());
    requestRedraw();
    state = sfVisible | sfSelected | sfFocused | sfActive | sfExposed;
    options = 0;
}

TProgram::~TProgram() {
    // Views go while the application still answers their questions.
    while (!views_.empty()) views_.pop_back();
    graveyard_.clear();
    if (application == this) application = nullptr;
}

TProgram::ScreenLayout TProgram::screenLayout(TRect r) {
    ScreenLayout l{r, r, r};
    l.desk.a.y += 1;
    l.desk.b.y -= 1;
    if (l.desk.b.y < l.desk.a.y) l.desk.b.y = l.desk.a.y;
    l.status.a.y = r.b.y - 1;
    l.bar.b.y = r.a.y + 1;
    return l;
}

void TProgram::initScreen() {
    ScreenLayout l = screenLayout(getExtent());
    if (auto d = initDeskTop(l.desk)) deskTop = insert(std::move(d));
    if (auto s = initStatusLine(l.status)) statusLine = insert(std::move(s));
    if (auto m = initMenuBar(l.bar)) menuBar = insert(std::move(m));
    if (deskTop) setCurrent(deskTop);
}

std::unique_ptr<TDeskTop> TProgram::initDeskTop(TRect bounds) {
    return std::make_unique<TDeskTop>(bounds);
}

std::unique_ptr<TStatusLine> TProgram::initStatusLine(TRect bounds) {
    return std::make_unique<TStatusLine>(bounds, std::vector<TStatusDef>{});
}

std::unique_ptr<TMenuBar> TProgram::initMenuBar(TRect bounds) {
    return std::make_unique<TMenuBar>(bounds, TMenu{});
}

void TProgram::run() {
    setState(sfModal, true);
    pushModal(this);
    try {
        execute();
    } catch (...) {
        popModal(this);
        setState(sfModal, false);
        throw;
    }
    popModal(this);
    setState(sfModal, false);
}

void TProgram::popModal(TView* view) {
    auto it = std::find(modal_.rbegin(), modal_.rend(), view);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

void TProgram::dispose(std::unique_ptr<TView> view) {
    graveyard_.emplace_back(modal_.size(), std::move(view));
}

void TProgram::disposeGarbage() {
    // Only views disposed at this modal depth or deeper: code of a shallower
    // loop may still be running inside them.
    std::size_t depth = modal_.size();
    std::erase_if(graveyard_, [&](const auto& entry) { return entry.first >= depth; });
}

std::uint8_t TProgram::shiftState() {
    return terminal_.reportsHeldModifiers() ? terminal_.shiftState() : inferredShift_;
}

void TProgram::updateStatus() {
    if (statusLine) statusLine->update();
}

void TProgram::getEvent(TEvent& event) {
    disposeGarbage();
    if (inferredShift_) {
        inferredShift_ = 0;  // a modifier seen with the last key is released after it
    }
    event = TEvent{};
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        for (;;) {
            idle();
            flushScreen();
            std::optional<InputEvent> in = terminal_.waitEvent(waitTimeout());
            if (!in) {
                // A wait may also end early, when only the held modifiers changed.
                if (mouseButtons_ && terminal_.now() >= nextAutoAt_) {
                    nextAutoAt_ = terminal_.now() + kAutoRepeat;
                    event.what = evMouseAuto;
                    event.mouse.where = lastMouse_;
                    event.mouse.buttons = mouseButtons_;
                    break;
                }
                if (!wakeUp_.sources.empty() || wakeUp_.at) {
                    event = TEvent::broadcast(cmWakeUp);
                    break;
                }
                continue;
            }
            nextAutoAt_ = terminal_.now() + kAutoRepeat;
            if (in->kind == InputEvent::Kind::Resize) {
                resizeScreen(in->resize.width, in->resize.height);
                continue;
            }
            if (in->kind == InputEvent::Kind::End)
                throw TProgramEnded{in->end, ending(in->end.reason)};
            translate(*in, event);
            if (event.what != evNothing) break;
        }
    }
    if (!statusLine) return;
    if (event.what == evKeyDown) {
        if (!terminal_.reportsHeldModifiers() && event.keyDown.modifiers)
            inferredShift_ = event.keyDown.modifiers;
        // The status line answers a key by the modifiers held as it comes,
        // also where a modifier went down just before it, unseen by any wake-up.
        updateStatus();
        statusLine->handleEvent(event);
    } else if (event.what == evMouseDown && viewAt(event.mouse.where) == statusLine) {
        // Only where nothing lies over it (a menu box on a short screen may).
        statusLine->handleEvent(event);
    }
}

int TProgram::waitTimeout() const {
    int timeout = terminal_.pollInterval();
    const auto until = [&](TimePoint at) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(at - terminal_.now()).count();
        const int ms = int(std::clamp<decltype(left)>(left, 0, 1 << 30));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    // While a button is held, the wait ends in time for the next auto-repeat.
    if (mouseButtons_) until(nextAutoAt_);
    if (wakeUp_.at) until(*wakeUp_.at);
    return timeout;
}

void TProgram::setWakeUp(WakeUp wake) {
    wakeUp_ = std::move(wake);
    terminal_.watch(wakeUp_.sources);
}

void TProgram::translate(const InputEvent& in, TEvent& event) {
    if (in.kind == InputEvent::Kind::Key) {
        event.what = evKeyDown;
        event.keyDown = {in.key.keyCode, in.key.modifiers};
        return;
    }
    const MouseInput& m = in.mouse;
    event.mouse.where = {m.x, m.y};
    event.mouse.modifiers = m.modifiers;
    lastMouse_ = event.mouse.where;
    switch (m.action) {
        case MouseAction::Down: {
            const TimePoint now = terminal_.now();
            event.what = evMouseDown;
            event.mouse.buttons = m.buttons ? m.buttons : std::uint8_t(mbLeftButton);
            event.mouse.doubleClick =
                lastDownAt_ == event.mouse.where && now - lastDownTime_ < kDoubleClick;
            lastDownAt_ = event.mouse.doubleClick ? TPoint{-1, -1} : event.mouse.where;
            lastDownTime_ = now;
            mouseButtons_ = event.mouse.buttons;
            break;
        }
        case MouseAction::Up:
            event.what = evMouseUp;
            event.mouse.buttons = 0;
            mouseButtons_ = 0;
            break;
        case MouseAction::Move:
            event.what = evMouseMove;
            event.mouse.buttons = m.buttons;
            mouseButtons_ = m.buttons;
            break;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown:
            event.what = evMouseWheel;
            event.mouse.wheel = m.action == MouseAction::WheelUp ? WheelDir::Up : WheelDir::Down;
            break;
    }
}

void TProgram::putEvent(const TEvent& event) {
    pending_.push_back(event);
}

void TProgram::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmQuit:
            endModal(cmQuit);
            clearEvent(event);
            break;
        case cmTile:
            tile();
            clearEvent(event);
            break;
        case cmCascade:
            cascade();
            clearEvent(event);
            break;
        case cmDosShell:
            dosShell();
            clearEvent(event);
            break;
        default:
            break;
    }
}

void TProgram::idle() {
    updateWindowCommands();
    updateStatus();
}

// The window commands act on the desktop's current window: greyed while there
// is none, and each also while that window cannot do it.
void TProgram::updateWindowCommands() {
    auto* window = deskTop ? dynamic_cast<TWindow*>(deskTop->current) : nullptr;
    const std::uint8_t flags = window ? window->flags : 0;
    const std::pair<std::uint16_t, bool> states[] = {
        {cmNext, window != nullptr},       {cmPrev, window != nullptr},
        {cmZoom, (flags & wfZoom) != 0},   {cmResize, (flags & (wfMove | wfGrow)) != 0},
        {cmClose, (flags & wfClose) != 0},
    };
    for (auto [command, on] : states) {
        if (on)
            enableCommand(command);
        else
            disableCommand(command);
    }
}

std::string TProgram::ending(platform::EndReason) {
    return "";
}

TPalette TProgram::getPalette() const {
    return defaultAppPalette(screenMode());
}

std::uint16_t TProgram::getHelpCtx() {
    return deskTop ? deskTop->getHelpCtx() : TGroup::getHelpCtx();
}

std::uint16_t TProgram::execView(TView* view) {
    if (!deskTop) return TGroup::execView(view);
    return deskTop->execView(view);
}

TView* TProgram::validView(TView* view) {
    if (!view) return nullptr;
    try {
        if (!view->valid(cmValid)) return nullptr;
    } catch (const std::bad_alloc&) {
        outOfMemory();
        return nullptr;
    }
    return view;
}

std::uint16_t TProgram::executeDialog(std::unique_ptr<TView> view, std::span<std::uint8_t> data) {
    if (!view) return cmCancel;
    return executeDialog(*view, data);
}

std::uint16_t TProgram::executeDialog(TView& view, std::span<std::uint8_t> data) {
    if (!validView(&view)) return cmCancel;
    if (!data.empty()) view.setData(data);
    std::uint16_t result = execView(&view);
    if (result != cmCancel && !data.empty()) view.getData(data);
    return result;
}

TView* TProgram::insertWindow(std::unique_ptr<TView> window) {
    if (!validView(window.get()) || !deskTop) return nullptr;
    TView* raw = deskTop->insert(std::move(window));
    raw->select();
    return raw;
}

void TProgram::outOfMemory() {}

void TProgram::setTitle(std::string_view title) {
    if (title_ == title) return;
    title_ = std::string(title);
    terminal_.setTitle(title);
}

void TProgram::enableCommand(std::uint16_t command) {
    if (commands_.has(command)) return;
    commands_.enable(command);
    requestRedraw();
}

void TProgram::disableCommand(std::uint16_t command) {
    if (!commands_.has(command)) return;
    commands_.disable(command);
    requestRedraw();
}

void TProgram::invalidate(TRect area) {
    area.intersect(TRect(0, 0, screen_.width(), screen_.height()));
    if (area.empty()) return;
    // Areas that overlap become one, so that no cell is drawn twice.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        TRect common = *it;
        if (common.intersect(area).empty()) {
            ++it;
            continue;
        }
        area.unite(*it);
        dirty_.erase(it);
        it = dirty_.begin();
    }
    dirty_.push_back(area);
    if (dirty_.size() <= kMaxDirtyAreas) return;
    for (const TRect& r : dirty_) area.unite(r);
    dirty_.assign(1, area);
}

TScreenBuffer TProgram::paintWhole() {
    TScreenBuffer whole;
    whole.resize(screen_.width(), screen_.height());
    whole.setSkipCovered(false);
    drawTo(whole, {0, 0}, getExtent());
    return whole;
}

void TProgram::flushScreen() {
    if (dirty_.empty()) return;
    // Views asking to be drawn while they draw are drawn at the next flush.
    std::vector<TRect> areas;
    areas.swap(dirty_);
    for (const TRect& area : areas) {
        screen_.clear(area);
        drawTo(screen_, {0, 0}, area);
    }
    assert(paintWhole().samePicture(screen_));
    // The cursor belongs to the focused view at the end of the chain, when visible there.
    TView* v = this;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (!g->current) break;
        v = g->current;
    }
    int cx = 0, cy = 0;
    bool visible = false;
    if (v && v->getState(sfCursorVis) && v->getState(sfFocused)) {
        TPoint at = v->makeGlobal(v->cursor);
        if (screen_.ownerAt(at.x, at.y) == v) {
            cx = at.x, cy = at.y;
            visible = true;
        }
    }
    terminal_.flush(screen_.cells(), cx, cy, visible);
}

void TProgram::resizeScreen(int width, int height) {
    screen_.resize(width, height);
    // Laid out afresh rather than grown by the difference: a screen of a row
    // or two squeezes the desktop to nothing, and growing back from nothing
    // would not know where the status line went.
    locate(TRect(0, 0, width, height));
    ScreenLayout l = screenLayout(getExtent());
    if (deskTop) deskTop->changeBounds(l.desk);
    if (statusLine) statusLine->changeBounds(l.status);
    if (menuBar) menuBar->changeBounds(l.bar);
    requestRedraw();
}

void TProgram::dosShell() {
    runShell(terminal_);
    requestRedraw();
}

void TProgram::tile() {
    if (deskTop) deskTop->tile(deskTop->getExtent());
}

void TProgram::cascade() {
    if (deskTop) deskTop->cascade(deskTop->getExtent());
}

}  // namespace framework
