/*
 * Edits one line of text held in data_, with the cursor, the selection and the scroll offset kept
 * as indexes into it. handleEvent passes keys to handleKey and mouse presses to trackMouse. These
 * change the text and the indexes through small helpers that do not redraw, so update() has to
 * follow to bring the scroll offset and the screen cursor back into line. Text set from outside
 * goes through setText, which cuts it to maxLen.
 */
#include "framework/input_line.h"

#include <algorithm>
#include <cstring>

#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

std::string TInputLine::helpHint() const {
    return "text of up to " + std::to_string(maxLen) + " characters";
}

namespace {
// Normal, focused, selected text, arrows: dialog entries 19..21.
constexpr std::uint8_t kInputPalette[] = {19, 19, 20, 21};
// Colour indexes count from 1, in the order of kInputPalette.
enum : std::uint8_t { cNormal = 1, cFocused, cSelected, cArrows };
constexpr std::uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;
constexpr std::uint8_t kCtrlY = 25;

bool isBlank(char c) {
    return c == ' ';
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::max(0, aMaxLen)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
    cursor = {1, 0};  // where update() puts it for an empty line; no virtual call while built
}

TPalette TInputLine::getPalette() const {
    return kInputPalette;
}

void TInputLine::setText(std::string_view text) {
    // A negative maxLen was raised to 0 in the constructor, so the cast to an unsigned size is
    // sound.
    data_.assign(text.substr(0, std::size_t(maxLen)));
    curPos_ = anchor_ = int(data_.size());
    selStart_ = selEnd_ = 0;
    firstPos_ = 0;
    update();
}

void TInputLine::selectAll(bool enable) {
    selStart_ = 0;
    selEnd_ = enable ? int(data_.size()) : 0;
    curPos_ = enable ? selEnd_ : curPos_;
    // The anchor goes to the start, so Shift with an arrow moves the right end: with "abc" all
    // selected, Shift+Left leaves 0 to 2.
    anchor_ = 0;
    if (!enable) firstPos_ = 0;
    update();
}

std::size_t TInputLine::dataSize() const {
    return std::size_t(maxLen) + 1;
}

void TInputLine::getData(std::span<std::uint8_t> rec) {
    if (rec.empty()) return;
    std::fill(rec.begin(), rec.end(), std::uint8_t{0});
    // At most rec.size() - 1 bytes are copied, so the record ends in a zero even when the text is
    // too long for it.
    std::memcpy(rec.data(), data_.data(), std::min(data_.size(), rec.size() - 1));
}

void TInputLine::setData(std::span<const std::uint8_t> rec) {
    // The text ends at the first zero byte, at the end of the record or at maxLen, whichever comes
    // first; no terminator is required.
    std::size_t n = 0;
    while (n < rec.size() && n < std::size_t(maxLen) && rec[n] != 0) ++n;
    setText(std::string_view(reinterpret_cast<const char*>(rec.data()), n));
    selectAll(true);
}

void TInputLine::update() {
    int len = int(data_.size());
    curPos_ = std::clamp(curPos_, 0, len);
    int shown = shownColumns();
    // No room wasted at the right while text is hidden at the left.
    firstPos_ = std::min(firstPos_, std::max(0, len - shown));
    if (curPos_ < firstPos_) firstPos_ = curPos_;
    // The cursor may stand one past the last shown character. With size.x 12 there are 10 text
    // columns; a cursor at the end of 25 characters gives firstPos_ 15 and screen column 11.
    if (curPos_ - firstPos_ > shown) firstPos_ = curPos_ - shown;
    firstPos_ = std::max(0, firstPos_);
    cursor = {curPos_ - firstPos_ + 1, 0};
    // This calls the override below, but without sfSelected in the flags, so it does not lead back
    // through selectAll into update().
    setState(sfCursorIns, overwrite_);
    drawView();
}

void TInputLine::draw(TDrawSurface& s) {
    bool focused = getState(sfFocused);
    std::uint8_t normal = getColor(focused ? cFocused : cNormal);
    std::uint8_t selected = getColor(cSelected);
    std::uint8_t arrows = getColor(cArrows);
    s.fill(0, 0, size.x, size.y, ' ', normal);
    int len = int(data_.size());
    int shown = shownColumns();
    for (int i = firstPos_; i < len && i < firstPos_ + shown; ++i) {
        // The selection is kept but not highlighted while the field lacks the focus.
        bool sel = focused && i >= selStart_ && i < selEnd_;
        s.put(1 + i - firstPos_, 0, static_cast<std::uint8_t>(data_[std::size_t(i)]),
              sel ? selected : normal);
    }
    // The first and last columns are kept free of text for these arrows.
    if (firstPos_ > 0) s.put(0, 0, kLeftArrow, arrows);
    if (len - firstPos_ > shown) s.put(size.x - 1, 0, kRightArrow, arrows);
}

void TInputLine::moveCursor(int pos, bool extend) {
    pos = std::clamp(pos, 0, int(data_.size()));
    if (extend) {
        // The anchor is set only when a selection begins. From position 4, two steps right with
        // Shift give 4 to 5 and then 4 to 6, both measured from anchor 4.
        if (!hasSelection()) anchor_ = curPos_;
        curPos_ = pos;
        selStart_ = std::min(anchor_, pos);
        selEnd_ = std::max(anchor_, pos);
    } else {
        curPos_ = anchor_ = pos;
        selStart_ = selEnd_ = 0;
    }
}

void TInputLine::deleteSelection() {
    if (!hasSelection()) return;
    data_.erase(std::size_t(selStart_), std::size_t(selEnd_ - selStart_));
    curPos_ = anchor_ = selStart_;
    selStart_ = selEnd_ = 0;
}

void TInputLine::insertChar(std::uint8_t ch) {
    // The selection goes first, which makes room when the line is full. Without a selection, a
    // full line ignores the character in insert mode.
    deleteSelection();
    // Overwriting does not lengthen the text, so maxLen need not be checked. At the end of the
    // line there is nothing to replace, and the character is inserted instead.
    if (overwrite_ && curPos_ < int(data_.size())) {
        data_[std::size_t(curPos_++)] = static_cast<char>(ch);
    } else if (int(data_.size()) < maxLen) {
        data_.insert(data_.begin() + curPos_, static_cast<char>(ch));
        ++curPos_;
    }
    anchor_ = curPos_;
}

// Skips blanks, then the word before them. In "ab cd" position 5 leads to 3, and 3 leads to 0.
int TInputLine::wordLeft(int pos) const {
    while (pos > 0 && isBlank(data_[std::size_t(pos - 1)])) --pos;
    while (pos > 0 && !isBlank(data_[std::size_t(pos - 1)])) --pos;
    return pos;
}

// Skips the rest of the word, then the blanks after it, so it stops at the start of the next word:
// in "ab cd" 0 leads to 3.
int TInputLine::wordRight(int pos) const {
    int len = int(data_.size());
    while (pos < len && !isBlank(data_[std::size_t(pos)])) ++pos;
    while (pos < len && isBlank(data_[std::size_t(pos)])) ++pos;
    return pos;
}

// Returns true for each editing key even if nothing changes, such as Left at position 0, so that
// the key does not pass on to other views.
bool TInputLine::handleKey(std::uint16_t keyCode, std::uint8_t ch, bool shift) {
    switch (keyCode) {
        case kbLeft:
            moveCursor(curPos_ - 1, shift);
            return true;
        case kbRight:
            moveCursor(curPos_ + 1, shift);
            return true;
        case kbHome:
            moveCursor(0, shift);
            return true;
        case kbEnd:
            moveCursor(int(data_.size()), shift);
            return true;
        case kbCtrlLeft:
            moveCursor(wordLeft(curPos_), shift);
            return true;
        case kbCtrlRight:
            moveCursor(wordRight(curPos_), shift);
            return true;
        case kbIns:
            overwrite_ = !overwrite_;
            return true;
        case kbDel:
            if (hasSelection())
                deleteSelection();
            else if (curPos_ < int(data_.size()))
                data_.erase(std::size_t(curPos_), 1);
            return true;
        default:
            break;
    }
    if (keyCode == kbBack || ch == '\b') {
        if (hasSelection()) {
            deleteSelection();
        } else if (curPos_ > 0) {
            data_.erase(std::size_t(--curPos_), 1);
            anchor_ = curPos_;
        }
        return true;
    }
    if (ch == kCtrlY) {
        data_.clear();
        moveCursor(0, false);
        return true;
    }
    // ch is unsigned, so code page characters above 127 are accepted too. Control characters not
    // handled above return false and pass on.
    if (ch >= ' ') {
        insertChar(ch);
        return true;
    }
    return false;
}

void TInputLine::trackMouse(TEvent& event) {
    // Turns a screen position into a text index, and may shift firstPos_ by one as it does so.
    // Repeated evMouseAuto events therefore keep scrolling while the mouse is held at an edge. The
    // result can lie outside the text; moveCursor clamps it.
    auto posAt = [&](TPoint global) {
        int x = makeLocal(global).x;
        if (x < 1 && firstPos_ > 0) --firstPos_;  // dragging past an edge scrolls
        if (x >= size.x - 1 && firstPos_ + shownColumns() < int(data_.size())) ++firstPos_;
        return firstPos_ + x - 1;
    };
    if (event.mouse.doubleClick) {
        selectAll(true);
        return;
    }
    // The press drops the old selection and sets the anchor from which the drag below extends.
    moveCursor(posAt(event.mouse.where), false);
    update();
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        moveCursor(posAt(event.mouse.where), true);
        update();
    }
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        trackMouse(event);
        clearEvent(event);
    } else if (event.what == evKeyDown && getState(sfFocused)) {
        std::uint8_t shiftBits = event.keyDown.modifiers;
        // Shift counts if either the event or the program's current state reports it.
        if (TProgram* app = program()) shiftBits |= app->shiftState();
        bool shift = shiftBits & (kbLeftShift | kbRightShift);
        if (handleKey(event.keyDown.keyCode, event.keyDown.charCode(), shift)) {
            update();
            clearEvent(event);
        }
    }
}

void TInputLine::setState(std::uint16_t flags, bool enable) {
    // Read before the base class changes the state, so that only a real change of sfSelected
    // touches the selection; setting it again leaves the user's own selection alone.
    bool wasSelected = getState(sfSelected);
    TView::setState(flags, enable);
    // Coming to the field selects all of it, so that typing replaces it.
    if ((flags & sfSelected) && wasSelected != getState(sfSelected)) selectAll(enable);
}

bool TInputLine::valid(std::uint16_t) {
    return true;
}

}  // namespace framework
