// The Windows console as the program's terminal: key, mouse, size and focus
// records through ReadConsoleInputW, waits through WaitForMultipleObjects,
// the screen through VT sequences where the console takes them, else cell
// by cell through WriteConsoleOutputW. Every mode, the code pages and the
// title are given back on every way out.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/builtin_vt_codes.h"
#include "platform/console_input.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/real_terminal.h"
#include "platform/screen_writer.h"
#include "platform/windows_text.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
#ifndef DISABLE_NEWLINE_AUTO_RETURN
#define DISABLE_NEWLINE_AUTO_RETURN 0x0008
#endif

namespace platform {
namespace {

constexpr DWORD kInputModes = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;
constexpr DWORD kVtOutputModes =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
// How long a closing window waits for the recovery copy; the system ends the
// process soon after anyway.
constexpr DWORD kCloseWaitMs = 10000;

// What must be given back however the program ends. The control handler runs
// on a thread of its own and the crash filter anywhere, so this one record is
// shared with them instead of belonging to the terminal object.
struct Console {
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    DWORD inMode = 0, outMode = 0;
    UINT inCodePage = 0, outCodePage = 0;
    wchar_t title[1024] = {};
    bool vt = false;
    HANDLE screen = nullptr;         // our own screen buffer where VT is not taken
    HANDLE wake = nullptr;           // set when an end is asked for
    HANDLE given = nullptr;          // set once the console is given back at the end
    std::atomic<bool> open{false};   // a ConsoleTerminal exists
    std::atomic<bool> held{false};   // our modes are on the console
    std::atomic<int> endReason{-1};  // EndReason asked for; -1 none
    std::atomic<int> endStatus{0};
    std::atomic<bool> ctrlC{false};  // a Ctrl+C the console sent as a signal
};
Console shared;

void writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD done = 0;
        if (!::WriteFile(shared.out, bytes.data(), DWORD(bytes.size()), &done, nullptr) ||
            done == 0)
            return;
        bytes.remove_prefix(done);
    }
}

void giveBack() {
    if (!shared.held.exchange(false)) return;
    if (shared.vt)
        writeOut(kVtLeave);
    else
        ::SetConsoleActiveScreenBuffer(shared.out);
    ::SetConsoleMode(shared.in, shared.inMode);
    ::SetConsoleMode(shared.out, shared.outMode);
    ::SetConsoleOutputCP(shared.outCodePage);
    ::SetConsoleCP(shared.inCodePage);
    ::SetConsoleTitleW(shared.title);
}

void takeAgain() {
    ::SetConsoleMode(shared.in, kInputModes);
    if (shared.vt) {
        ::SetConsoleMode(shared.out, shared.outMode | kVtOutputModes);
        ::SetConsoleOutputCP(CP_UTF8);
        writeOut(kVtEnter);
    } else {
        ::SetConsoleActiveScreenBuffer(shared.screen);
    }
    shared.held = true;
}

void askEnd(EndReason reason, int status) {
    int none = -1;
    if (shared.endReason.compare_exchange_strong(none, -2)) {
        shared.endStatus = status;
        shared.endReason = int(reason);
    }
    ::SetEvent(shared.wake);
}

// Ctrl+C is a key, also where the console sends it as a signal although
// input is not processed. Ctrl+Break ends the program as an interrupt does
// elsewhere. A closed window, a log-off and a shut-down end the process once
// this returns, so first the loop keeps what must be kept and gives the
// console back.
BOOL WINAPI onControl(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
            // While a shell has the console, its keys are the shell's.
            if (shared.held) {
                shared.ctrlC = true;
                ::SetEvent(shared.wake);
            }
            return TRUE;
        case CTRL_BREAK_EVENT:
            if (shared.held) askEnd(EndReason::Terminate, 128 + SIGINT);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            askEnd(EndReason::Close, 128 + 1);  // as a hang-up would end it
            ::WaitForSingleObject(shared.given, kCloseWaitMs);
            return TRUE;
        default:
            return FALSE;
    }
}

LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
    giveBack();
    return EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void onAbort(int) {
    giveBack();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void installLastResorts() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::SetUnhandledExceptionFilter(onCrash);
    std::signal(SIGABRT, onAbort);
    std::atexit(giveBack);
}

// Wine's console on a Unix terminal passes VT sequences on as if they were
// text, breaking them into lines at the window's width; its cells it draws
// itself, correctly. There the cells go out through the console's calls.
bool underWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

SMALL_RECT windowOf(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(buffer, &info)) return {0, 0, 79, 24};
    return info.srWindow;
}

ConsoleRecord plainRecord(const INPUT_RECORD& in) {
    ConsoleRecord r;
    switch (in.EventType) {
        case KEY_EVENT: {
            const KEY_EVENT_RECORD& k = in.Event.KeyEvent;
            r.kind = ConsoleRecord::Kind::Key;
            r.keyDown = k.bKeyDown != 0;
            r.repeat = k.wRepeatCount;
            r.virtualKey = k.wVirtualKeyCode;
            r.scanCode = k.wVirtualScanCode;
            r.unit = char16_t(k.uChar.UnicodeChar);
            r.controlKeys = k.dwControlKeyState;
            break;
        }
        case MOUSE_EVENT: {
            const MOUSE_EVENT_RECORD& m = in.Event.MouseEvent;
            r.kind = ConsoleRecord::Kind::Mouse;
            r.x = m.dwMousePosition.X;
            r.y = m.dwMousePosition.Y;
            r.buttons = m.dwButtonState;
            r.flags = m.dwEventFlags;
            r.controlKeys = m.dwControlKeyState;
            break;
        }
        case WINDOW_BUFFER_SIZE_EVENT:
            r.kind = ConsoleRecord::Kind::Size;
            break;
        case FOCUS_EVENT:
            r.kind = ConsoleRecord::Kind::Focus;
            r.focused = in.Event.FocusEvent.bSetFocus != 0;
            break;
        default:
            break;
    }
    return r;
}

ScreenMode screenModeFromEnvironment() {
    const char* noColor = std::getenv("NO_COLOR");
    return noColor && *noColor ? ScreenMode::BlackWhite : ScreenMode::Color;
}

class ConsoleTerminal final : public Terminal {
  public:
    ConsoleTerminal()
        : mode_(screenModeFromEnvironment()), writer_(builtinVtCodes(), mode_, Charset::Utf8) {
        measure();
    }
    ~ConsoleTerminal() override {
        giveBack();
        ::SetConsoleCtrlHandler(onControl, FALSE);
        if (shared.screen) ::CloseHandle(shared.screen);
        shared.screen = nullptr;
        shared.open = false;
        ::SetEvent(shared.given);
    }
    ConsoleTerminal(const ConsoleTerminal&) = delete;
    ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    ScreenMode mode() const override { return mode_; }

    void flush(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible) override {
        if (shared.vt)
            writeOut(writer_.update(cells, width_, height_, cursorX, cursorY, cursorVisible));
        else
            writeCells(cells, cursorX, cursorY, cursorVisible);
    }

    std::optional<InputEvent> waitEvent(int timeoutMs) override;

    void watch(std::span<const WakeSource> sources) override {
        watched_.clear();
        for (const WakeSource& s : sources)
            if (s.kind() == WakeSource::Kind::Signalled) watched_.push_back(s.handle());
    }

    std::uint8_t shiftState() override { return input_.heldModifiers(); }
    bool reportsHeldModifiers() const override { return true; }
    int pollInterval() const override { return -1; }

    void suspend() override { giveBack(); }
    void resume() override {
        takeAgain();
        if (!title_.empty()) ::SetConsoleTitleW(title_.c_str());
        writer_.invalidate();
        shown_.clear();
        measure();
    }

    void setTitle(std::string_view utf8) override {
        title_ = windows_text::wide(utf8);
        ::SetConsoleTitleW(title_.c_str());
    }

  private:
    HANDLE screenHandle() const { return shared.vt ? shared.out : shared.screen; }
    // The window's size and place in its buffer; true when the size changed.
    bool measure();
    std::optional<InputEvent> takeEnd();
    void readInput();
    void writeCells(std::span<const Cell> cells, int cursorX, int cursorY, bool cursorVisible);

    ScreenMode mode_;
    ScreenWriter writer_;
    ConsoleInput input_;
    std::deque<InputEvent> pending_;
    std::vector<HANDLE> watched_;
    std::vector<Cell> shown_;  // what the cell writer last wrote
    std::wstring title_;
    int width_ = 80, height_ = 25;
    int left_ = 0, top_ = 0;  // the window's place in its buffer
    bool lost_ = false;
    bool endReported_ = false;
};

bool ConsoleTerminal::measure() {
    const SMALL_RECT w = windowOf(screenHandle());
    left_ = w.Left;
    top_ = w.Top;
    const int width = std::max(1, w.Right - w.Left + 1), height = std::max(1, w.Bottom - w.Top + 1);
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    return true;
}

std::optional<InputEvent> ConsoleTerminal::takeEnd() {
    int reason = shared.endReason.load();
    int status = shared.endStatus.load();
    if (reason < 0 && lost_ && !endReported_) {
        reason = int(EndReason::HangUp);
        status = 128 + 1;
    }
    if (reason < 0 || endReported_) return std::nullopt;
    endReported_ = true;
    InputEvent e;
    e.kind = InputEvent::Kind::End;
    e.end = {EndReason(reason), status};
    return e;
}

void ConsoleTerminal::readInput() {
    DWORD count = 0;
    if (!::GetNumberOfConsoleInputEvents(shared.in, &count)) {
        lost_ = true;
        return;
    }
    if (count == 0) return;
    INPUT_RECORD records[64];
    DWORD n = 0;
    if (!::ReadConsoleInputW(shared.in, records, std::min<DWORD>(count, 64), &n)) {
        lost_ = true;
        return;
    }
    for (DWORD i = 0; i < n; ++i) {
        ConsoleRecord r = plainRecord(records[i]);
        if (r.kind == ConsoleRecord::Kind::Size) {
            // The record tells the buffer's size; the screen is the window.
            if (!measure()) continue;
            r.width = width_;
            r.height = height_;
            writer_.invalidate();
            shown_.clear();
        } else if (r.kind == ConsoleRecord::Kind::Mouse) {
            r.x -= left_;
            r.y -= top_;
        }
        for (const InputEvent& e : input_.translate(r)) pending_.push_back(e);
    }
    // A window made larger or smaller over a buffer that stays as it was
    // sends no size record: the window is measured at every input as well.
    if (measure()) {
        ConsoleRecord size;
        size.kind = ConsoleRecord::Kind::Size;
        size.width = width_;
        size.height = height_;
        writer_.invalidate();
        shown_.clear();
        for (const InputEvent& e : input_.translate(size)) pending_.push_back(e);
    }
}

std::optional<InputEvent> ConsoleTerminal::waitEvent(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (auto e = takeEnd()) return e;
        if (shared.ctrlC.exchange(false)) {
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.key = {0x2E03, kbCtrlShift};  // Ctrl+C
            pending_.push_back(e);
        }
        if (!pending_.empty()) {
            const InputEvent e = pending_.front();
            pending_.pop_front();
            return e;
        }
        // A modifier key went down or up by itself: no event, but the caller
        // wakes to show it.
        if (input_.takeHeldChange()) return std::nullopt;
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            wait = DWORD(left);
        }
        std::vector<HANDLE> handles{shared.wake};
        // A console that has gone is not asked again: it would answer at once, forever.
        if (!lost_) handles.push_back(shared.in);
        const std::size_t first = handles.size();
        handles.insert(handles.end(), watched_.begin(), watched_.end());
        if (handles.size() > MAXIMUM_WAIT_OBJECTS) handles.resize(MAXIMUM_WAIT_OBJECTS);
        const DWORD r =
            ::WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE, wait);
        if (r == WAIT_TIMEOUT) continue;
        if (r == WAIT_FAILED) {
            lost_ = true;
            continue;
        }
        const std::size_t which = r - WAIT_OBJECT_0;
        if (which >= first && which < handles.size())
            return std::nullopt;  // the caller's to look at
        if (which == 1 && !lost_) readInput();
    }
}

void ConsoleTerminal::writeCells(std::span<const Cell> cells, int cursorX, int cursorY,
                                 bool cursorVisible) {
    const HANDLE screen = shared.screen;
    if (cells.size() != std::size_t(width_) * std::size_t(height_)) return;
    if (shown_.size() != cells.size()) shown_.assign(cells.size(), Cell{0, 0xFF});
    // The rows that changed, written as one block.
    int top = height_, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const auto row = std::size_t(y) * std::size_t(width_);
        if (!std::equal(cells.begin() + long(row), cells.begin() + long(row) + width_,
                        shown_.begin() + long(row))) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (bottom >= top) {
        std::vector<CHAR_INFO> block(std::size_t(width_) * std::size_t(bottom - top + 1));
        for (std::size_t i = 0; i < block.size(); ++i) {
            const Cell c = cells[std::size_t(top) * std::size_t(width_) + i];
            block[i].Char.UnicodeChar = wchar_t(cp437ToUnicode(c.ch));
            // The console's attribute bits are the PC's.
            block[i].Attributes = c.attr;
        }
        SMALL_RECT area{SHORT(left_), SHORT(top_ + top), SHORT(left_ + width_ - 1),
                        SHORT(top_ + bottom)};
        ::WriteConsoleOutputW(screen, block.data(), {SHORT(width_), SHORT(bottom - top + 1)},
                              {0, 0}, &area);
        std::copy(cells.begin() + long(std::size_t(top) * std::size_t(width_)),
                  cells.begin() + long(std::size_t(bottom + 1) * std::size_t(width_)),
                  shown_.begin() + long(std::size_t(top) * std::size_t(width_)));
    }
    CONSOLE_CURSOR_INFO cursor{25, cursorVisible ? TRUE : FALSE};
    ::SetConsoleCursorInfo(screen, &cursor);
    if (cursorVisible)
        ::SetConsoleCursorPosition(screen, {SHORT(left_ + cursorX), SHORT(top_ + cursorY)});
}

}  // namespace

std::unique_ptr<Terminal> openRealTerminal(std::string& error) {
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inMode = 0, outMode = 0;
    if (!::GetConsoleMode(in, &inMode)) {
        error = "Standard input is not a console.";
        return nullptr;
    }
    if (!::GetConsoleMode(out, &outMode)) {
        error = "Standard output is not a console.";
        return nullptr;
    }
    if (shared.open) {
        error = "The terminal is already in use.";
        return nullptr;
    }
    if (!shared.wake) shared.wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!shared.given) shared.given = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!shared.wake || !shared.given) {
        error = "Cannot set up the console.";
        return nullptr;
    }
    shared.in = in;
    shared.out = out;
    shared.inMode = inMode;
    shared.outMode = outMode;
    shared.inCodePage = ::GetConsoleCP();
    shared.outCodePage = ::GetConsoleOutputCP();
    shared.title[0] = L'\0';
    ::GetConsoleTitleW(shared.title, DWORD(std::size(shared.title)));
    shared.endReason = -1;
    ::ResetEvent(shared.given);
    shared.vt = !underWine() && ::SetConsoleMode(out, outMode | kVtOutputModes) != 0;
    ::SetConsoleMode(out, outMode);
    if (!shared.vt) {
        // Cells go to a screen buffer of our own, so that the user's comes back as it was.
        const SMALL_RECT w = windowOf(out);
        shared.screen = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                    CONSOLE_TEXTMODE_BUFFER, nullptr);
        if (shared.screen == INVALID_HANDLE_VALUE) {
            shared.screen = nullptr;
            error = "Cannot set up the console.";
            return nullptr;
        }
        ::SetConsoleScreenBufferSize(shared.screen,
                                     {SHORT(w.Right - w.Left + 1), SHORT(w.Bottom - w.Top + 1)});
        const SMALL_RECT window{0, 0, SHORT(w.Right - w.Left), SHORT(w.Bottom - w.Top)};
        ::SetConsoleWindowInfo(shared.screen, TRUE, &window);
    }
    installLastResorts();
    shared.open = true;
    ::SetConsoleCtrlHandler(onControl, TRUE);
    takeAgain();
    return std::make_unique<ConsoleTerminal>();
}

}  // namespace platform
