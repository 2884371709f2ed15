/*
 * Lays items out in columns filled top to bottom, as many rows as the view is high, and edits one
 * 16-bit value through keys and mouse. TCluster finds the item and moves sel; the subclasses
 * decide in press, movedTo and mark what that does to value. Radio buttons store the item number,
 * also when an arrow key moves the focus, while check boxes flip one bit and only on a press.
 * getData and setData copy the value to and from the dialog's record.
 */
#include "framework/cluster.h"

#include <cstring>

#include "framework/group.h"
#include "framework/hot_key.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

std::string TCluster::helpHint() const {
    std::string hint;
    // Each item is copied, so removing the hot letter marks leaves items_ unchanged: "~Y~es" and
    // "~N~o" give "Yes, No".
    for (std::string item : items_) {
        std::erase(item, '~');
        hint += (hint.empty() ? "" : ", ") + item;
    }
    return hint;
}

namespace {
// Normal, focused item, hot letter, hot letter focused, disabled: dialog 16..18, 31.
constexpr std::uint8_t kClusterPalette[] = {16, 17, 18, 18, 31};
enum : std::uint8_t { cNormal = 1, cSelected, cHot, cHotSelected };
constexpr int kIconWidth = 5;  // " ( ) " before the text
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), items_(std::move(items)) {
    options |= ofSelectable | ofFirstClick | ofPostProcess;
    state |= sfCursorVis;
}

TPalette TCluster::getPalette() const {
    return kClusterPalette;
}

// A transfer record is a packed struct of the host's own integers.
void TCluster::getData(std::span<std::uint8_t> rec) {
    // A record that is too short is left untouched, and setData then keeps the old value.
    if (rec.size() < sizeof value) return;
    std::memcpy(rec.data(), &value, sizeof value);
}

void TCluster::setData(std::span<const std::uint8_t> rec) {
    if (rec.size() < sizeof value) return;
    std::memcpy(&value, rec.data(), sizeof value);
    drawView();
}

void TRadioButtons::setData(std::span<const std::uint8_t> rec) {
    TCluster::setData(rec);
    // With four items a value of 9 puts the focus on item 0 but keeps 9, which getData returns
    // until the user picks an item.
    sel = value < items().size() ? value : 0;
}

void TCheckBoxes::press(int item) {
    // Items from 16 on have no bit in the word, so pressing them changes nothing.
    if (item < 16) value ^= static_cast<std::uint16_t>(1u << item);
}

int TCluster::columnWidth(int column) const {
    int w = 0;
    for (int i = column * rows(); i < count() && i < (column + 1) * rows(); ++i)
        w = std::max(w, hotTextLength(items_[std::size_t(i)]));
    // The last column is a gap to the next one: a longest text of 7 gives 7 + 5 + 1 = 13.
    return w + kIconWidth + 1;
}

int TCluster::columnX(int column) const {
    int x = 0;
    for (int c = 0; c < column; ++c) x += columnWidth(c);
    return x;
}

int TCluster::itemAt(TPoint p) const {
    if (p.y < 0 || p.y >= size.y || p.x < 0) return -1;
    for (int c = 0; c * rows() < count(); ++c) {
        int x = columnX(c);
        if (p.x >= x && p.x < x + columnWidth(c)) {
            int i = c * rows() + p.y;
            // The last column may be partly filled. With 5 items in 2 rows, the lower cell of the
            // third column would be item 5, so the result is -1.
            return i < count() ? i : -1;
        }
    }
    return -1;
}

void TCluster::drawItems(TDrawSurface& s, const char* icon, std::uint8_t marker) {
    bool focused = getState(sfFocused);
    s.fill(0, 0, size.x, size.y, ' ', getColor(cNormal));
    for (int i = 0; i < count(); ++i) {
        int column = i / rows();
        int x = columnX(column), y = i % rows();
        bool current = focused && i == sel;
        std::uint8_t normal = getColor(current ? cSelected : cNormal);
        std::uint8_t hot = getColor(current ? cHotSelected : cHot);
        int w = columnWidth(column) - 1;
        s.fill(x, y, w, 1, ' ', normal);
        s.text(x, y, icon, normal);
        // Offset 2 is the blank between the brackets, so the marker must follow the icon text. The
        // cursor goes to the same cell.
        if (mark(i)) s.put(x + 2, y, marker, normal);
        s.hotText(x + kIconWidth, y, items_[std::size_t(i)], normal, hot, w - kIconWidth);
    }
    if (sel >= 0 && sel < count()) cursor = {columnX(sel / rows()) + 2, sel % rows()};
}

void TRadioButtons::draw(TDrawSurface& s) {
    drawItems(s, " ( ) ", 0x07);
}

void TCheckBoxes::draw(TDrawSurface& s) {
    drawItems(s, " [ ] ", 'X');
}

void TCluster::moveSel(int to) {
    sel = to;
    movedTo(sel);
    drawView();
}

bool TCluster::handleKey(TEvent& event) {
    int n = count();
    // Also keeps the remainders by n below from dividing by zero.
    if (n == 0) return false;
    // Item hot letters: Alt+letter from anywhere, the plain letter here or when
    // no other control took it.
    for (int i = 0; i < n; ++i) {
        char letter = hotLetter(items_[std::size_t(i)]);
        bool plain =
            letter && getState(sfFocused) && upperAscii(char(event.keyDown.charCode())) == letter;
        if (isHotKey(event, letter, *this) || plain) {
            // If the focus is refused, the key still counts as handled but the value stays as it
            // is.
            if (!getState(sfFocused) && !focus()) return true;
            moveSel(i);
            press(i);
            drawView();
            return true;
        }
    }
    if (!getState(sfFocused)) return false;
    int h = rows();
    switch (event.keyDown.keyCode) {
        case kbUp:
            // Adding n keeps the remainder from going negative: from item 0 the focus wraps to n -
            // 1.
            moveSel((sel - 1 + n) % n);
            return true;
        case kbDown:
            moveSel((sel + 1) % n);
            return true;
        case kbRight: {
            // Past the last column the focus goes to the next row of the first one. With 7 items
            // in 3 rows, item 6 leads to 9, which is too far, so to (0 + 1) % 3 = 1.
            int to = sel + h;
            if (to >= n) to = (sel % h + 1) % h;
            moveSel(to < n ? to : 0);
            return true;
        }
        case kbLeft: {
            if (sel >= h) {
                moveSel(sel - h);
            } else {
                // To the previous row of the last column that has it.
                int row = (sel - 1 + h) % h;
                // With 7 items in 3 rows, item 0 gives row 2 and 2 + 3 * 2 = 8; there is no such
                // item, so one column back gives 5.
                int to = row + h * ((n - 1) / h);
                while (to >= n) to -= h;
                moveSel(to >= 0 ? to : n - 1);
            }
            return true;
        }
        default:
            break;
    }
    if (event.keyDown.charCode() == ' ' && sel < n) {
        press(sel);
        drawView();
        return true;
    }
    return false;
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        int down = itemAt(makeLocal(event.mouse.where));
        if (down >= 0) {
            // Sets sel directly instead of through moveSel, so a radio button's value does not
            // change until the mouse is released on the same item.
            sel = down;
            drawView();
        }
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        int up = itemAt(makeLocal(event.mouse.where));
        if (down >= 0 && up == down) {
            moveSel(down);
            press(down);
            drawView();
        }
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        // Keys that no item uses stay uncleared for other views.
        if (handleKey(event)) clearEvent(event);
    }
}

}  // namespace framework
