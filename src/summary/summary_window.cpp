/*
 * Keeps a report in a scrolling viewer inside a window and sends the stored lines to the screen,
 * the printer or a file. Lines pass through the window into the viewer's collection, which also
 * notes the widest line and the count. Those become the scroll limits when the viewer is exposed,
 * so the lines belong in before the window is inserted. If the collection could not be made,
 * adding, printing and saving do nothing, and valid() refuses the viewer.
 */
#include "summary/summary_window.h"

#include <algorithm>

#include "commands/ids.h"
#include "framework/desktop.h"
#include "framework/out_of_memory.h"
#include "framework/program.h"
#include "pilot/pilot_file.h"
#include "platform/cp437.h"
#include "platform/host_files.h"
#include "platform/keys.h"
#include "platform/printer.h"

using namespace platform;
using namespace framework;
using namespace commands;
using namespace pilot;

namespace summary {

TSummaryViewer::TSummaryViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v)
    : TScroller(bounds, h, v) {
    growMode = gfGrowHiX | gfGrowHiY;
    // No report here: the window is refused at insertion without a message.
    Lines = framework::onShortage(
        [] {
            return std::make_unique<TLineCollection>(TLineCollection::kInitialLimit,
                                                     TLineCollection::kGrowthStep);
        },
        nullptr, [] {});
    LinesReady = Lines != nullptr;
}

TSummaryViewer::~TSummaryViewer() = default;

void TSummaryViewer::AddLine(std::string_view text) {
    if (!Lines) return;
    // The text is CP437, one byte to a column, so its length is its width on the screen.
    limit.x = std::max(limit.x, static_cast<int>(text.size()));
    Lines->insert(text);
    limit.y = static_cast<int>(Lines->count());
}

void TSummaryViewer::WriteLines(std::string& channel) const {
    if (!Lines) return;
    for (std::size_t i = 0; i < Lines->count(); ++i) {
        channel += Lines->lineAt(i);
        channel += "\r\n";
    }
}

// The texts are copies and do not depend on the viewer afterwards.
std::vector<std::string> TSummaryViewer::LineTexts() const {
    std::vector<std::string> texts;
    if (!Lines) return texts;
    texts.reserve(Lines->count());
    for (std::size_t i = 0; i < Lines->count(); ++i) texts.emplace_back(Lines->lineAt(i));
    return texts;
}

void TSummaryViewer::draw(TDrawSurface& surface) {
    const std::uint8_t color = getColor(1);
    const std::size_t count = Lines ? Lines->count() : 0;
    for (int y = 0; y < size.y; ++y) {
        // Each row is cleared first because opaque() promises that the viewer covers its whole
        // area. Rows beyond the last line stay blank.
        surface.fill(0, y, size.x, 1, ' ', color);
        const std::size_t n = static_cast<std::size_t>(delta.y + y);
        if (delta.y + y < 0 || n >= count) continue;
        const std::string_view line = Lines->lineAt(n);
        const std::size_t from = static_cast<std::size_t>(std::max(0, delta.x));
        // A start past the end would make substr throw, so a line that lies wholly left of the
        // scrolled view is skipped.
        if (from < line.size()) surface.text(0, y, line.substr(from), color, size.x);
    }
}

void TSummaryViewer::setState(std::uint16_t flags, bool enable) {
    TScroller::setState(flags, enable);
    if ((flags & sfExposed) && enable) setLimit(limit.x, limit.y);
}

// The command makes no difference; only whether the list was made counts.
bool TSummaryViewer::valid(std::uint16_t) {
    return LinesReady;
}

namespace {

TRect DeskTopExtent() {
    TProgram* app = TProgram::application;
    if (app && app->deskTop) return app->deskTop->getExtent();
    return TRect(0, 0, 80, 23);
}

bool EndsModalRun(std::uint16_t command) {
    return command == cmOK || command == cmCancel || command == cmYes || command == cmNo;
}

}  // namespace

TSummaryWindow::TSummaryWindow() : TSummaryWindow(DeskTopExtent()) {}

TSummaryWindow::TSummaryWindow(const TRect& bounds) : TWindow(bounds, "", wnNoNumber) {
    options |= ofTileable;
    TRect interior = getExtent();
    // Leaves one cell on each side for the frame.
    interior.grow(-1, -1);
    TScrollBar* h = standardScrollBar(*this, sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(*this, sbVertical | sbHandleKeyboard);
    // The window owns the viewer; Viewer only points to it and must not be deleted.
    Viewer = insert(std::make_unique<TSummaryViewer>(interior, h, v));
}

void TSummaryWindow::AddLine(std::string_view text) {
    if (Viewer) Viewer->AddLine(text);
}

PrintOutcome TSummaryWindow::PrintLines() const {
    // The default outcome is Done with no message, so the caller shows no box.
    if (!Viewer || !Viewer->Lines || !TProgram::application) return {};
    return PrintAndWait(*TProgram::application, Viewer->LineTexts(), printSearchPath());
}

std::optional<std::string> TSummaryWindow::SaveLines(const std::string& fileName) const {
    if (!Viewer || !Viewer->Lines) return std::nullopt;
    std::string text;
    // The whole text is put together in memory before the file is touched.
    Viewer->WriteLines(text);
    const std::string path = resolveCaseInsensitive(fileName);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const IoStatus status = writeFileAtomic(path, bytes);
    if (status.ok()) return std::nullopt;
    // The file is written under the host's form of the path, while the message needs it in CP437
    // like other screen text.
    return CannotSaveMessage(hostTextToCp437(path), status.reason);
}

void TSummaryWindow::handleEvent(TEvent& event) {
    // The base class and the views inside go first. An event they have handled is cleared and
    // matches neither branch below.
    TWindow::handleEvent(event);
    if (event.what == evKeyDown) {
        // As in a dialog: Esc asks for cancel, Enter for the default button.
        const std::uint16_t key = event.keyDown.keyCode;
        if (key != kbEsc && key != kbEnter) return;
        // The new event is queued, not acted on here. In a modal run the cmCancel made from Esc
        // comes back as a command and ends the run in the branch below.
        putEvent(key == kbEsc ? TEvent::command(cmCancel) : TEvent::broadcast(cmDefault));
        clearEvent(event);
    } else if (event.what == evCommand && getState(sfModal) &&
               EndsModalRun(event.message.command)) {
        endModal(event.message.command);
        clearEvent(event);
    }
}

TSummaryWindow* FindSummaryWindow(const TGroup* desktop) {
    if (!desktop) return nullptr;
    const auto& views = desktop->subviews();
    // The front-most view is last in the list, so the search runs from the end.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if ((*it)->helpCtx != hcSummary) continue;
        // Another kind of view with the same help context fails the cast, and the search goes on
        // behind it.
        if (auto* window = dynamic_cast<TSummaryWindow*>(it->get())) return window;
    }
    return nullptr;
}

}  // namespace summary
