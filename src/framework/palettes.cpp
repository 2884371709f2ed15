/*
 * Holds the colour tables of the application and the index tables through which windows and
 * dialogs reach them. A view's palette slot gives a 1-based entry number, and that entry of the
 * application palette gives the attribute byte. The application palettes are joined from a head
 * and three dialog blocks, so their order has to agree with the start numbers in the pal
 * namespace. Everything is computed at compile time, and the lookup functions only choose which
 * constant to return.
 */
#include "framework/palettes.h"

using namespace platform;

namespace framework {

namespace {

// The 31 entries of desktop, menus and windows, then the three dialog palettes.
constexpr TAppPalette assemble(const std::uint8_t (&head)[31], const std::uint8_t (&gray)[32],
                               const std::uint8_t (&blue)[32], const std::uint8_t (&cyan)[32]) {
    // The parts add up to 31 + 3 * 32 = 127, exactly the size of the array. Entry n lies at index
    // n - 1, so the gray block starts at index 31, which is entry 32, pal::GrayDialog. Swapping
    // two of the loops would give dialogs each other's colours without any compile error.
    TAppPalette p{};
    std::size_t i = 0;
    for (auto v : head) p[i++] = v;
    for (auto v : gray) p[i++] = v;
    for (auto v : blue) p[i++] = v;
    for (auto v : cyan) p[i++] = v;
    return p;
}

constexpr TAppPalette makeColor() {
    // Seven entries and three groups of eight make 31. The blue window thus starts at index 7,
    // which is pal::BlueWindow, 8, counted from 1. Adding or dropping a value shifts every group
    // after it.
    constexpr std::uint8_t head[31] = {
        0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24,        // desktop, menus
        0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00,  // blue window
        0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x00,  // cyan window
        0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x00,  // gray window
    };
    constexpr std::uint8_t grayDialog[32] = {0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F,
                                             0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30,
                                             0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31,
                                             0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00};
    // Slots follow the same order as in grayDialog, so a new meaning for one slot has to be
    // applied to all three tables.
    constexpr std::uint8_t blueDialog[32] = {0x17, 0x1F, 0x1A, 0x71, 0x71, 0x1E, 0x17, 0x1F,
                                             0x1E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x10, 0x30,
                                             0x3F, 0x3E, 0x70, 0x2F, 0x7A, 0x20, 0x12, 0x31,
                                             0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00};
    constexpr std::uint8_t cyanDialog[32] = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x30, 0x3F,
                                             0x3E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x30, 0x70,
                                             0x7F, 0x7E, 0x1F, 0x2F, 0x1A, 0x20, 0x32, 0x31,
                                             0x71, 0x71, 0x2F, 0x7E, 0x71, 0x13, 0x78, 0x00};
    return assemble(head, grayDialog, blueDialog, cyanDialog);
}

constexpr TAppPalette makeBlackWhite() {
    constexpr std::uint8_t head[31] = {
        0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F,        // desktop, menus
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // blue window
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // cyan window
        0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x00,  // gray window
    };
    // One table serves all three dialog kinds, so in this mode gray, blue and cyan dialogs look
    // the same.
    constexpr std::uint8_t dialog[32] = {0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F,
                                         0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78, 0x07,
                                         0x0F, 0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07,
                                         0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x78, 0x00};
    return assemble(head, dialog, dialog, dialog);
}

constexpr TAppPalette makeMono() {
    // Normal 07h, bold 0Fh, reverse 70h, underline 01h.
    constexpr std::uint8_t head[31] = {
        0x07, 0x70, 0x70, 0x78, 0x07, 0x07, 0x0F,        // desktop, menus
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // blue window
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // cyan window
        0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x00,  // gray window
    };
    constexpr std::uint8_t dialog[32] = {0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70,
                                         0x78, 0x07, 0x0F, 0x0F, 0x70, 0x0F, 0x70, 0x07,
                                         0x0F, 0x0F, 0x07, 0x70, 0x07, 0x07, 0x70, 0x07,
                                         0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x01, 0x00};
    return assemble(head, dialog, dialog, dialog);
}

// These have static storage, so the references that defaultAppPalette returns stay valid for the
// whole run.
constexpr TAppPalette kColor = makeColor();
constexpr TAppPalette kBlackWhite = makeBlackWhite();
constexpr TAppPalette kMono = makeMono();

// Gives N consecutive entry numbers from first on: run<8>(8) is 8 to 15. The highest number in use
// is 127, from run<32>(96), which is also the last entry of TAppPalette.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> run(std::uint8_t first) {
    std::array<std::uint8_t, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<std::uint8_t>(first + i);
    return a;
}

constexpr auto kBlueWindow = run<8>(pal::BlueWindow);
constexpr auto kCyanWindow = run<8>(pal::CyanWindow);
constexpr auto kGrayWindow = run<8>(pal::GrayWindow);
constexpr auto kGrayDialog = run<32>(pal::GrayDialog);
// Slot 10 of a blue dialog holds 64 + 9 = 73; entry 73 is index 72 of the application palette,
// which is blueDialog[9], 0x20 in colour.
constexpr auto kBlueDialog = run<32>(pal::BlueDialog);
constexpr auto kCyanDialog = run<32>(pal::CyanDialog);

}  // namespace

const TAppPalette& defaultAppPalette(platform::ScreenMode mode) {
    switch (mode) {
        case platform::ScreenMode::BlackWhite:
            return kBlackWhite;
        case platform::ScreenMode::Mono:
            return kMono;
        // Any mode other than the two above gets the colour palette.
        default:
            return kColor;
    }
}

const std::array<std::uint8_t, 8>& windowPalette(WindowPaletteKind kind) {
    switch (kind) {
        case WindowPaletteKind::Blue:
            return kBlueWindow;
        case WindowPaletteKind::Cyan:
            return kCyanWindow;
        default:
            return kGrayWindow;
    }
}

// Takes the same kinds as windowPalette but leads to other entries: Blue means 64 to 95 here and 8
// to 15 there. Gray is the fallback in both.
const std::array<std::uint8_t, 32>& dialogPalette(WindowPaletteKind kind) {
    switch (kind) {
        case WindowPaletteKind::Blue:
            return kBlueDialog;
        case WindowPaletteKind::Cyan:
            return kCyanDialog;
        default:
            return kGrayDialog;
    }
}

}  // namespace framework
