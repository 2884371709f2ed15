// Events travelling through the view tree.
#pragma once
#include <cstdint>

#include "framework/geometry.h"

namespace framework {

// Describes an event as a kind and its data: what tells which of the mouse, key and message parts
// of a TEvent counts, and each factory fills the one part its kind needs. The basic kinds are
// single bits, so a mask such as evMouse tests for several at once; evMessage covers the high
// byte, where evCommand and evBroadcast lie.
enum EventWhat : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evMouseWheel = 0x0020,
    evKeyDown = 0x0010,
    evCommand = 0x0100,
    evBroadcast = 0x0200,
    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = 0xFF00,
};

enum class WheelDir : std::uint8_t { None, Up, Down };

struct TMouseData {
    TPoint where;              // screen cell
    std::uint8_t buttons = 0;  // mbLeftButton ...
    std::uint8_t modifiers = 0;
    bool doubleClick = false;
    WheelDir wheel = WheelDir::None;
};

struct TKeyData {
    std::uint16_t keyCode = 0;
    std::uint8_t modifiers = 0;
    std::uint8_t charCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
    // Replaces the low byte and keeps the high one: 0x1C0D with 0x41 becomes 0x1C41.
    void setCharCode(std::uint8_t c) {
        keyCode = static_cast<std::uint16_t>((keyCode & 0xFF00) | c);
    }
};

struct TMessageData {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
};

// The parts are separate members, not a union, so filling one leaves the others intact.
struct TEvent {
    std::uint16_t what = evNothing;
    TMouseData mouse;
    TKeyData keyDown;
    TMessageData message;

    static TEvent command(std::uint16_t cmd, void* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message = {cmd, info};
        return e;
    }
    static TEvent broadcast(std::uint16_t cmd, void* info = nullptr) {
        TEvent e;
        e.what = evBroadcast;
        e.message = {cmd, info};
        return e;
    }
    static TEvent key(std::uint16_t code, std::uint8_t modifiers = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown = {code, modifiers};
        return e;
    }
};

}  // namespace framework
