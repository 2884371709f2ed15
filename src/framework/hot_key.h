// Hot letters of controls: the letter between tildes of a title or item.
#pragma once
#include "framework/event.h"

namespace framework {

class TView;

// True when a key calls the control of `view` whose hot letter is `letter`:
// Alt with the letter from anywhere, or the plain letter when no focused
// control took it (the post-process pass of the view's owner).
bool isHotKey(const TEvent& event, char letter, const TView& view);

// The upper-case form of an ASCII letter; everything else unchanged.
constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace framework
