#include "framework/program.h"

#include <algorithm>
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

TProgram::TProgram(Terminal& terminal)
    : TGroup(TRect(0, 0, terminal.width(), terminal.height())),
      terminal_(terminal),
      compositor_(terminal.width(), terminal.height()),
      events_(terminal) {
    application = this;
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
    if (auto put = events_.takePut())
        event = *put;
    else
        event = nextFromTerminal();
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

// The screen is brought up to date before each wait; a resize is the
// program's to lay out, an end its to see through.
TEvent TProgram::nextFromTerminal() {
    for (;;) {
        idle();
        flushScreen();
        const TEventQueue::Waited got = events_.wait();
        switch (got.kind) {
            case TEventQueue::Waited::Kind::Event:
                return got.event;
            case TEventQueue::Waited::Kind::Resize:
                resizeScreen(got.resize.width, got.resize.height);
                break;
            case TEventQueue::Waited::Kind::End:
                throw TProgramEnded{got.end, ending(got.end.reason)};
            case TEventQueue::Waited::Kind::Nothing:
                break;
        }
    }
}

void TProgram::putEvent(const TEvent& event) {
    events_.put(event);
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

std::uint16_t TProgram::executeAboveMenus(std::unique_ptr<TView> view) {
    std::vector<TView*> boxes;
    for (const auto& v : subviews())
        if (dynamic_cast<TMenuBox*>(v.get()) && (v->state & sfVisible)) boxes.push_back(v.get());
    for (TView* box : boxes) box->hide();
    std::uint16_t result = cmCancel;
    try {
        result = executeDialog(std::move(view));
    } catch (...) {
        for (TView* box : boxes) box->show();
        throw;
    }
    for (TView* box : boxes) box->show();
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

void TProgram::resizeScreen(int width, int height) {
    compositor_.resize(width, height);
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
