// The program: menu bar, desktop and status line over the whole screen, its
// life from the first event to the end, modal execution and the set of
// enabled commands. Its events come from an event queue, its picture from a
// screen compositor.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_queue.h"
#include "framework/group.h"
#include "framework/history_lists.h"
#include "framework/screen_compositor.h"
#include "platform/terminal.h"

namespace framework {

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TDialog;

// Thrown out of every modal loop when the program is asked to end from
// outside (a hang-up, a termination, a closed window). farewell: what to say
// on standard error once the terminal is given back ("" nothing).
struct TProgramEnded {
    platform::EndInput end;
    std::string farewell;
};

class TProgram : public TGroup {
  public:
    // The one running application; views reach the command set through it.
    static TProgram* application;

    explicit TProgram(platform::Terminal& terminal);
    ~TProgram() override;

    TDeskTop* deskTop = nullptr;
    TMenuBar* menuBar = nullptr;
    TStatusLine* statusLine = nullptr;
    // What was typed into input lines with a history, by history id.
    THistoryLists historyLists;

    // Creates desktop, status line and menu bar through the creation operations.
    void initScreen();
    virtual std::unique_ptr<TDeskTop> initDeskTop(TRect bounds);
    virtual std::unique_ptr<TStatusLine> initStatusLine(TRect bounds);
    virtual std::unique_ptr<TMenuBar> initMenuBar(TRect bounds);

    // Something a modal view waits for besides input (see TEventQueue).
    using WakeUp = TEventQueue::WakeUp;
    void setWakeUp(WakeUp wake) { events_.setWakeUp(std::move(wake)); }

    // Runs the event loop until quit.
    virtual void run();
    void getEvent(TEvent& event) override;
    void putEvent(const TEvent& event) override;
    void handleEvent(TEvent& event) override;
    virtual void idle();
    // The program is asked to end from outside: what must not be lost is
    // kept here. Returns the farewell of TProgramEnded.
    virtual std::string ending(platform::EndReason reason);
    TPalette getPalette() const override;
    std::uint16_t getHelpCtx() override;

    // Modal execution.
    std::uint16_t execView(TView* view) override;
    // Validates a new view: null (after the out-of-memory report where that was
    // the cause) when it cannot be used.
    TView* validView(TView* view);
    // Validate, set data, run modally on the desktop, get data unless cancelled.
    std::uint16_t executeDialog(std::unique_ptr<TView> view, std::span<std::uint8_t> data = {});
    // The same for a dialog that its caller still reads after the run and then disposes.
    std::uint16_t executeDialog(TView& view, std::span<std::uint8_t> data = {});
    // executeDialog for a view that shows over whatever is open, menus too:
    // open menu boxes are hidden while it runs (run above them, its shadow
    // would fall on the status line) and come back after it.
    std::uint16_t executeAboveMenus(std::unique_ptr<TView> view);
    TView* insertWindow(std::unique_ptr<TView> window);
    virtual void outOfMemory();

    // Commands.
    bool commandEnabled(std::uint16_t command) const { return commands_.has(command); }
    void enableCommand(std::uint16_t command);
    void disableCommand(std::uint16_t command);

    // Help context of the top-most modal view, as the status line shows it.
    TView* topModal() const { return modal_.empty() ? nullptr : modal_.back(); }
    void pushModal(TView* view) { modal_.push_back(view); }
    void popModal(TView* view);
    void updateStatus();
    void updateWindowCommands();

    // Screen.
    platform::Terminal& terminal() { return terminal_; }
    platform::ScreenMode screenMode() const { return terminal_.mode(); }
    void requestRedraw() { invalidate(getExtent()); }
    // Marks a rectangle of the screen to be drawn afresh at the next flush.
    void invalidate(TRect area) { compositor_.invalidate(area); }
    void flushScreen() { compositor_.flush(*this, terminal_); }
    // Paints the whole view tree into a fresh picture, leaving out nothing:
    // what the flushes build piece by piece must equal it.
    TScreenBuffer paintWhole() { return compositor_.paintWhole(*this); }
    const TScreenBuffer& screen() const { return compositor_.screen(); }
    // The terminal window's title (UTF-8); it goes out only when it changes.
    void setTitle(std::string_view title);
    // Shift state: as the terminal reports it, or as inferred from the last key.
    std::uint8_t shiftState();

    void dispose(std::unique_ptr<TView> view);
    void dosShell();
    void tile();
    void cascade();

  protected:
    platform::Terminal& terminal_;

  private:
    struct ScreenLayout {
        TRect bar, desk, status;
    };
    static ScreenLayout screenLayout(TRect extent);
    TEvent nextFromTerminal();
    void resizeScreen(int width, int height);
    void disposeGarbage();

    TScreenCompositor compositor_;
    TEventQueue events_;
    TCommandSet commands_;
    std::vector<TView*> modal_;
    std::vector<std::pair<std::size_t, std::unique_ptr<TView>>> graveyard_;
    std::uint8_t inferredShift_ = 0;
    std::optional<std::string> title_;
};

}  // namespace framework
