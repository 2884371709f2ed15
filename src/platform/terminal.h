// The screen and keyboard as the framework sees them: a grid of PC cells
// going out, PC key codes and mouse events coming in.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/wake_source.h"

namespace platform {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// One screen cell: a code page 437 character and a PC attribute byte.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class ScreenMode { Color, BlackWhite, Mono };

enum class MouseAction { Down, Up, Move, WheelUp, WheelDown };

enum MouseButtons : std::uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
    mbMiddleButton = 0x04
};

struct KeyInput {
    std::uint16_t keyCode = 0;   // PC key code
    std::uint8_t modifiers = 0;  // ShiftBits the terminal saw with the key
};

struct MouseInput {
    MouseAction action = MouseAction::Move;
    int x = 0, y = 0;            // screen cell, 0-based
    std::uint8_t buttons = 0;    // buttons held after the action
    std::uint8_t modifiers = 0;  // ShiftBits
};

// Why the program is asked to end from outside: its terminal hung up or
// went away, it was told to terminate, or its window was closed (also by a
// log-off or shut-down).
enum class EndReason { HangUp, Terminate, Close };

struct EndInput {
    EndReason reason = EndReason::Terminate;
    int exitStatus = 0;  // what the host expects a program ended this way to return
};

// The terminal's new size in cells.
struct ResizeInput {
    int width = 0, height = 0;
};

// End comes once; the program should keep what must be kept and end.
struct InputEvent {
    enum class Kind { Key, Mouse, Resize, End } kind = Kind::Key;
    KeyInput key;
    MouseInput mouse;
    ResizeInput resize;  // Resize only
    EndInput end;        // End only

    static InputEvent resized(int width, int height) {
        InputEvent e;
        e.kind = Kind::Resize;
        e.resize = {width, height};
        return e;
    }
};

// What the framework needs of a terminal. The real one speaks the control
// strings of the terminal's terminfo entry; tests use the in-memory one.
class Terminal {
  public:
    virtual ~Terminal() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual ScreenMode mode() const = 0;

    // Show the given screen (row-major, width()*height() cells); only cells
    // that differ from the last flush are sent.
    virtual void flush(std::span<const Cell> cells, int cursorX, int cursorY,
                       bool cursorVisible) = 0;

    // Next input event. timeoutMs < 0 blocks until one arrives; otherwise
    // returns nullopt when none arrived in time. Either way nullopt may also
    // come early when only the held modifiers (shiftState) changed.
    virtual std::optional<InputEvent> waitEvent(int timeoutMs) = 0;

    // Sources that end a wait for input as well, when one is ready (a child
    // that ended, a pipe with room); that wake-up comes as nullopt. Replaces
    // the set watched before; empty for none.
    virtual void watch(std::span<const WakeSource> sources) = 0;
    // The time the waits are measured in: the host's steady clock, or a
    // test's own.
    virtual TimePoint now() const { return Clock::now(); }

    // The BIOS shift-state byte as well as the terminal knows it.
    virtual std::uint8_t shiftState() = 0;
    // True when shiftState() reports keys held down by themselves; false when
    // modifiers are known only from the keys that arrive with them.
    virtual bool reportsHeldModifiers() const = 0;
    // While shift state must be polled, the longest wait for input in ms; -1 none.
    virtual int pollInterval() const = 0;

    // Give the terminal back to the normal screen (for a shell) and take it again.
    virtual void suspend() = 0;
    virtual void resume() = 0;

    // The window's title, in UTF-8; a terminal that has none ignores it.
    virtual void setTitle(std::string_view) {}
};

}  // namespace platform
