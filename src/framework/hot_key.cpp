/*
 * Matches a key press against a hot letter, with both sides in upper case so that s and S are the
 * same.
 */
#include "framework/hot_key.h"

#include "framework/group.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

bool isHotKey(const TEvent& event, char letter, const TView& view) {
    if (event.what != evKeyDown || letter == 0) return false;
    letter = upperAscii(letter);
    if (platform::altCodeChar(event.keyDown.keyCode) == letter) return true;
    const char typed = upperAscii(static_cast<char>(event.keyDown.charCode()));
    // Before the post-process pass the plain letter may still belong to a focused control.
    return typed == letter && view.owner && view.owner->eventPhase() == TGroup::Phase::PostProcess;
}

}  // namespace framework
