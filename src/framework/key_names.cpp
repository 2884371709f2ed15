/*
 * Turns key codes into readable names, from a fixed table first and from the Alt decoding of the
 * key module for the rest.
 */
#include "framework/key_names.h"

#include <utility>

#include "platform/keys.h"

using namespace platform;

namespace framework {
namespace {

// Searched from the top, and the first match wins. A key that is neither here nor an Alt character
// has no name, and the help then shows an empty key column for it.
constexpr std::pair<std::uint16_t, const char*> kNames[] = {
    {kbEsc, "Esc"},
    {kbBack, "Backspace"},
    {kbTab, "Tab"},
    {kbShiftTab, "Shift+Tab"},
    {kbEnter, "Enter"},
    {kbSpace, "Space"},
    {kbF1, "F1"},
    {kbF2, "F2"},
    {kbF3, "F3"},
    {kbF4, "F4"},
    {kbF5, "F5"},
    {kbF6, "F6"},
    {kbF7, "F7"},
    {kbF8, "F8"},
    {kbF9, "F9"},
    {kbF10, "F10"},
    {kbShiftF6, "Shift+F6"},
    {kbCtrlF5, "Ctrl+F5"},
    {kbAltF3, "Alt+F3"},
    {kbHome, "Home"},
    {kbUp, "Up"},
    {kbPgUp, "PgUp"},
    {kbLeft, "Left"},
    {kbRight, "Right"},
    {kbEnd, "End"},
    {kbDown, "Down"},
    {kbPgDn, "PgDn"},
    {kbIns, "Ins"},
    {kbDel, "Del"},
    {kbCtrlLeft, "Ctrl+Left"},
    {kbCtrlRight, "Ctrl+Right"},
    {kbCtrlEnd, "Ctrl+End"},
    {kbCtrlPgDn, "Ctrl+PgDn"},
    {kbCtrlHome, "Ctrl+Home"},
    {kbCtrlPgUp, "Ctrl+PgUp"},
    {kbAltSpace, "Alt+Space"},
};

}  // namespace

std::string keyName(std::uint16_t keyCode) {
    for (auto [code, name] : kNames)
        if (code == keyCode) return name;
    // altCodeChar gives zero for a code that is not Alt with a character, which leads to the empty
    // name below.
    if (char c = altCodeChar(keyCode)) return std::string("Alt+") + c;
    return {};
}

}  // namespace framework
