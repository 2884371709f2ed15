// Windows console input records to PC key codes and mouse events. The
// records come in plain fields, copied from the console's own, so that the
// translation is pure code and runs (and is tested) on any host.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/terminal.h"

namespace platform {

// The console's control key state bits and mouse flags, by their values.
namespace console {
constexpr std::uint32_t kRightAlt = 0x0001, kLeftAlt = 0x0002, kRightCtrl = 0x0004,
                        kLeftCtrl = 0x0008, kShift = 0x0010;
constexpr std::uint32_t kLeftButton = 0x0001, kRightButton = 0x0002, kMiddleButton = 0x0004;
constexpr std::uint32_t kMoved = 0x0001, kDoubleClick = 0x0002, kWheeled = 0x0004,
                        kHorizontalWheel = 0x0008;
}  // namespace console

struct ConsoleRecord {
    enum class Kind { Key, Mouse, Size, Focus, Other } kind = Kind::Other;
    // Key
    bool keyDown = false;
    std::uint16_t repeat = 1;
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    char16_t unit = 0;  // one UTF-16 unit: a surrogate pair comes in two records
    // Key and mouse
    std::uint32_t controlKeys = 0;
    // Mouse: cell relative to the window's top left; buttons and flags as given
    int x = 0, y = 0;
    std::uint32_t buttons = 0;
    std::uint32_t flags = 0;
    // Size: the window's new size in cells
    int width = 0, height = 0;
    // Focus
    bool focused = false;
};

class ConsoleInput {
  public:
    // The events one record makes (often none: a key going up, a modifier).
    std::vector<InputEvent> translate(const ConsoleRecord& record);
    // The modifier keys held as the last record told (ShiftBits).
    std::uint8_t heldModifiers() const { return held_; }
    // True once after the held modifiers changed without a key.
    bool takeHeldChange() {
        const bool changed = heldChanged_;
        heldChanged_ = false;
        return changed;
    }

  private:
    void hold(std::uint8_t modifiers);
    void key(const ConsoleRecord& record, std::vector<InputEvent>& out);
    void mouse(const ConsoleRecord& record, std::vector<InputEvent>& out);

    std::uint8_t held_ = 0;
    bool heldChanged_ = false;
    char16_t highSurrogate_ = 0;
    std::uint8_t buttons_ = 0;  // mouse buttons held, as the last report told
};

}  // namespace platform
