// Command numbers, help contexts and view option bits of the framework.
#pragma once
#include <bitset>
#include <cstdint>

namespace framework {

// The number does not tell how it travels; event.what does. A button with bfBroadcast sends its
// command as a broadcast, so a new number must not match one of the framework's broadcasts: 52,
// for example, would make the buttons redraw.
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
// The desktop puts the top window beneath the others for cmNext and selects the bottom one for
// cmPrev.
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmHelp = 9;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
// Arrives at buttons as a broadcast. The enabled button whose amDefault is set presses itself and
// clears the event, so that no second one answers.
inline constexpr std::uint16_t cmDefault = 14;
inline constexpr std::uint16_t cmTile = 25;
inline constexpr std::uint16_t cmCascade = 26;
inline constexpr std::uint16_t cmDosShell = 36;
// Broadcasts of the framework itself.
inline constexpr std::uint16_t cmReceivedFocus = 50;
inline constexpr std::uint16_t cmReleasedFocus = 51;
// Must follow a change of the enabled commands, or buttons keep their old colours until something
// else redraws them.
inline constexpr std::uint16_t cmCommandSetChanged = 52;
inline constexpr std::uint16_t cmScrollBarChanged = 53;
inline constexpr std::uint16_t cmScrollBarClicked = 54;
inline constexpr std::uint16_t cmSelectWindowNum = 55;
inline constexpr std::uint16_t cmListItemSelected = 56;
// Broadcast when the loop woke for what TProgram::setWakeUp asked.
inline constexpr std::uint16_t cmWakeUp = 57;
inline constexpr std::uint16_t cmRecordHistory = 60;
// Sent by a button without bfDefault when it gets the focus. cmReleaseDefault must follow when it
// loses the focus, or the bfDefault button stays without its role.
inline constexpr std::uint16_t cmGrabDefault = 61;
inline constexpr std::uint16_t cmReleaseDefault = 62;

inline constexpr std::uint16_t hcNoContext = 0;
inline constexpr std::uint16_t hcDragging = 1;
// The standard contexts of the window commands.
inline constexpr std::uint16_t hcTile = 0xFF20;
inline constexpr std::uint16_t hcCascade = 0xFF21;
inline constexpr std::uint16_t hcResize = 0xFF23;
inline constexpr std::uint16_t hcZoom = 0xFF24;
inline constexpr std::uint16_t hcNext = 0xFF25;
inline constexpr std::uint16_t hcPrev = 0xFF26;
inline constexpr std::uint16_t hcClose = 0xFF27;

// View options.
inline constexpr std::uint16_t ofSelectable = 0x0001;
inline constexpr std::uint16_t ofTopSelect = 0x0002;
inline constexpr std::uint16_t ofFirstClick = 0x0004;
inline constexpr std::uint16_t ofFramed = 0x0008;
inline constexpr std::uint16_t ofPreProcess = 0x0010;
inline constexpr std::uint16_t ofPostProcess = 0x0020;
// Tiling and cascading move only views that have this bit and are visible.
inline constexpr std::uint16_t ofTileable = 0x0080;
inline constexpr std::uint16_t ofCenterX = 0x0100;
inline constexpr std::uint16_t ofCenterY = 0x0200;
// Both centring bits together. A test with & is true for either one, so code that treats the axes
// apart must test ofCenterX and ofCenterY.
inline constexpr std::uint16_t ofCentered = 0x0300;
inline constexpr std::uint16_t ofValidate = 0x0400;

// View state flags.
inline constexpr std::uint16_t sfVisible = 0x0001;
inline constexpr std::uint16_t sfCursorVis = 0x0002;
inline constexpr std::uint16_t sfCursorIns = 0x0004;
inline constexpr std::uint16_t sfShadow = 0x0008;
inline constexpr std::uint16_t sfActive = 0x0010;
inline constexpr std::uint16_t sfSelected = 0x0020;
inline constexpr std::uint16_t sfFocused = 0x0040;
inline constexpr std::uint16_t sfDragging = 0x0080;
inline constexpr std::uint16_t sfDisabled = 0x0100;
inline constexpr std::uint16_t sfModal = 0x0200;
inline constexpr std::uint16_t sfDefault = 0x0400;
inline constexpr std::uint16_t sfExposed = 0x0800;

// Grow modes.
inline constexpr std::uint8_t gfGrowLoX = 0x01;
inline constexpr std::uint8_t gfGrowLoY = 0x02;
inline constexpr std::uint8_t gfGrowHiX = 0x04;
inline constexpr std::uint8_t gfGrowHiY = 0x08;
// The four edge bits, 1 + 2 + 4 + 8; gfGrowRel is not included.
inline constexpr std::uint8_t gfGrowAll = 0x0F;
inline constexpr std::uint8_t gfGrowRel = 0x10;

// Drag modes.
inline constexpr std::uint8_t dmDragMove = 0x01;
inline constexpr std::uint8_t dmDragGrow = 0x02;
inline constexpr std::uint8_t dmLimitLoX = 0x10;
inline constexpr std::uint8_t dmLimitLoY = 0x20;
inline constexpr std::uint8_t dmLimitHiX = 0x40;
inline constexpr std::uint8_t dmLimitHiY = 0x80;
// The four limit bits. They do not overlap the move and grow bits, so one byte can hold both
// kinds.
inline constexpr std::uint8_t dmLimitAll = 0xF0;

// The set of enabled commands; every 16-bit command has a bit.
class TCommandSet {
  public:
    // A new set has every command enabled; one is off only after disable.
    TCommandSet() { bits_.set(); }
    // bitset::test throws for an index outside the set, but a 16-bit number is at most 65535 and
    // so always has a bit.
    bool has(std::uint16_t cmd) const { return bits_.test(cmd); }
    void enable(std::uint16_t cmd) { bits_.set(cmd); }
    void disable(std::uint16_t cmd) { bits_.reset(cmd); }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

  private:
    // The bits take 8192 bytes, which every copy of a set duplicates; pass it by reference where
    // no copy is needed.
    std::bitset<65536> bits_;
};

}  // namespace framework
