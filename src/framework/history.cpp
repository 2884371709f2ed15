/*
 * Offers earlier texts for an input line and copies the chosen one back into it. THistory holds
 * only the link and an id; the texts themselves live in the program's historyLists. open runs a
 * THistoryWindow modally, and that window ends itself with cmOK or cmCancel. The choice is read
 * from the window after execView returns, so the window must outlive the call.
 */
#include "framework/history.h"

#include <algorithm>

#include "framework/input_line.h"
#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

namespace {
// Arrow and sides: dialog entries 22 and 23.
constexpr std::uint8_t kHistoryPalette[] = {22, 23};
// The window's frame, bar and text in the dialog's history colours.
constexpr std::uint8_t kHistoryWindowPalette[] = {24, 24, 25, 24, 25, 19, 20, 19};
// List text and focused text: the window's scroller entries.
constexpr std::uint8_t kHistoryViewerPalette[] = {6, 6, 7, 6, 6};
// More entries than this are reached by scrolling.
constexpr int kMostRows = 7;
}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint16_t id)
    : TView(bounds), link(aLink), historyId(id) {
    // The focused input line gets Down first and has no use for it; the post-process pass then
    // brings the key here. Broadcasts must be in the mask for cmRecordHistory to arrive.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette THistory::getPalette() const {
    return kHistoryPalette;
}

void THistory::draw(TDrawSurface& s) {
    std::uint8_t sides = getColor(2), arrow = getColor(1);
    s.fill(0, 0, size.x, size.y, ' ', sides);
    s.put(0, 0, 0xDE, sides);
    s.put(1, 0, 0x19, arrow);
    s.put(2, 0, 0xDD, sides);
}

void THistory::record() {
    if (TProgram* app = program(); app && link) app->historyLists.add(historyId, link->text());
}

void THistory::open() {
    TProgram* app = program();
    if (!app || !link || !owner) return;
    const auto& entries = app->historyLists.entries(historyId);
    if (entries.empty()) return;
    // The box surrounds the link and reaches down over the rows below. A link with a.y 5 and b.y 6
    // and three entries gives 4 and 10, before the box is cut to the owner's inside.
    TRect r = link->getBounds();
    r.a.x -= 1;
    r.b.x = std::max(r.b.x, getBounds().b.x) + 1;
    r.a.y -= 1;
    r.b.y += std::min(int(entries.size()), kMostRows) + 1;
    TRect inside = owner->getExtent();
    inside.grow(-1, -1);
    r.intersect(inside);
    // After the cut there may be no room left for a frame with a list in it, and then nothing
    // opens.
    if (r.width() < 4 || r.height() < 3) return;
    // The window takes its own vector of the entries, so it does not depend on the stored list
    // while it runs.
    auto window = std::make_unique<THistoryWindow>(r, entries);
    if (owner->execView(window.get()) == cmOK) {
        link->setText(window->selection());
        link->selectAll(true);
    }
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (!link) return;
    if (event.what == evMouseDown) {
        clearEvent(event);
        // The link is selected before the list opens, so a click on the arrow also moves the user
        // to the field.
        link->select();
        open();
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbDown &&
               link->getState(sfFocused)) {
        clearEvent(event);
        open();
    } else if (event.what == evBroadcast && event.message.command == cmRecordHistory) {
        record();
    }
}

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* v, std::vector<std::string> entries)
    : TListViewer(bounds, 1, nullptr, v), entries_(std::move(entries)) {
    setRange(int(entries_.size()));
}

TPalette THistoryViewer::getPalette() const {
    return kHistoryViewerPalette;
}

// An index outside the list gives an empty text, which also covers a focused index that names no
// entry.
std::string THistoryViewer::getText(int item, int) {
    return item >= 0 && item < int(entries_.size()) ? entries_[std::size_t(item)] : std::string();
}

THistoryWindow::THistoryWindow(const TRect& bounds, std::vector<std::string> entries)
    : TWindow(bounds, {}, wnNoNumber) {
    flags = wfClose;
    TRect inner = getExtent();
    inner.grow(-1, -1);
    TScrollBar* bar = nullptr;
    if (int(entries.size()) > inner.height()) bar = standardScrollBar(*this, sbVertical);
    viewer = insert(std::make_unique<THistoryViewer>(inner, bar, std::move(entries)));
    viewer->select();
}

TPalette THistoryWindow::getPalette() const {
    return kHistoryWindowPalette;
}

std::string THistoryWindow::selection() const {
    return viewer ? viewer->getText(viewer->focused, 0) : std::string();
}

void THistoryWindow::handleEvent(TEvent& event) {
    // Tested before the base class sees the event, so a click outside closes the list and goes no
    // further.
    if (event.what == evMouseDown && !containsMouse(event)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    // The base class goes first so that the viewer can handle the event; Enter and Esc count below
    // only if it is still a key event afterwards.
    TWindow::handleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEsc) {
            endModal(cmCancel);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            endModal(cmOK);
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
        endModal(cmOK);
        clearEvent(event);
    }
}

}  // namespace framework
