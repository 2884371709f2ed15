// The summary window: the career report as read-only text that scrolls in
// both directions, kept unchanged for printing and writing to a file.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scroller.h"
#include "framework/window.h"
#include "summary/line_collection.h"
#include "summary/print_wait.h"

namespace framework {
class TGroup;
}

namespace summary {

// The viewer inside a summary window: owns the lines and draws them.
class TSummaryViewer : public framework::TScroller {
  public:
    TSummaryViewer(const framework::TRect& bounds, framework::TScrollBar* hScrollBar,
                   framework::TScrollBar* vScrollBar);
    ~TSummaryViewer() override;

    // Null when the list could not be made; the window is then refused.
    std::unique_ptr<TLineCollection> Lines;
    bool LinesReady = false;

    // Appends a line and widens the limits; the bars learn of them when the
    // viewer is exposed, so a whole report is added without redrawing.
    void AddLine(std::string_view text);
    // Appends every line, each followed by CR LF, to channel.
    void WriteLines(std::string& channel) const;
    // The lines as they are stored, blank lines as empty texts.
    std::vector<std::string> LineTexts() const;

    void draw(framework::TDrawSurface& surface) override;
    bool opaque() const override { return true; }
    void setState(std::uint16_t flags, bool enable) override;
    bool valid(std::uint16_t command) override;
};

class TSummaryWindow : public framework::TWindow {
  public:
    // Fills the application's desktop.
    TSummaryWindow();
    explicit TSummaryWindow(const framework::TRect& bounds);

    TSummaryViewer* Viewer = nullptr;

    void AddLine(std::string_view text);
    // Sends the lines to the printer while the application's event loop goes
    // on; says how that ended. Done at once without lines.
    PrintOutcome PrintLines() const;
    // Writes the lines to the file fileName (matched ignoring case), replacing
    // it as a whole; the message for an error box when that failed.
    std::optional<std::string> SaveLines(const std::string& fileName) const;

    // Esc and Enter are taken as a dialog takes them; nothing here answers
    // them, so they change nothing.
    void handleEvent(framework::TEvent& event) override;
};

// The front-most summary window among the views of desktop, or null.
TSummaryWindow* FindSummaryWindow(const framework::TGroup* desktop);

}  // namespace summary
