/*
 * Runs the menu bar and its boxes as nested modal loops over one shared tree of items. The bar
 * turns a click, an Alt letter, a hot key or cmMenu into a command, which it puts back as a new
 * event. While the bar runs, runBox opens a box for the highlighted item, and that box may open
 * further boxes in the same way. Each box ends with a Result that says why, and the menu below it,
 * in followBox or fromSubmenu, either goes on or passes the Result down towards the bar. The
 * highlight of each menu is current_, and the parent_ links let a box see which menu the mouse is
 * over.
 */
#include "framework/menu.h"

#include <optional>

#include "framework/program.h"
#include "platform/keys.h"

using namespace platform;

namespace framework {

namespace {
constexpr std::uint8_t kMenuPalette[] = {2, 3, 4, 5, 6, 7};
// Numbered from 1, in step with the entries of kMenuPalette.
enum : std::uint8_t { cNormal = 1, cDisabled, cHot, cSelected, cSelDisabled, cSelHot };

// Changes ASCII letters only, so kSystemMenuLetter passes through as it is.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The hot letter an Alt key picks in a menu; Alt+Space is the system menu's.
char altHotLetter(std::uint16_t key) {
    // The callers read 0 as a key without a hot letter.
    return key == kbAltSpace ? kSystemMenuLetter : altCodeChar(key);
}
}  // namespace

bool TMenuItem::enabled() const {
    if (isSeparator()) return false;
    // A submenu counts as enabled even when all its items are disabled, so it can still be opened
    // and looked at.
    if (subMenu) return true;
    return TView::commandEnabled(command);
}

TMenuItem menuItem(std::string name, std::uint16_t command, std::uint16_t keyCode,
                   std::uint16_t helpCtx, std::string keyText) {
    TMenuItem i;
    i.name = std::move(name);
    i.command = command;
    i.keyCode = keyCode;
    i.helpCtx = helpCtx;
    i.keyText = std::move(keyText);
    return i;
}

TMenuItem subMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items) {
    TMenuItem i;
    i.name = std::move(name);
    i.helpCtx = helpCtx;
    i.subMenu = std::make_shared<TMenu>(TMenu{std::move(items)});
    return i;
}

TMenuItem menuSeparator() {
    return TMenuItem{};
}

// Searches depth first in menu order and returns the first enabled match. A disabled item is
// passed over, so a later item with the same key can still answer. The pointer leads into the tree
// and holds only as long as the items stay in place.
const TMenuItem* findHotKey(const TMenu& menu, std::uint16_t keyCode) {
    // Items without a hot key carry 0 and would otherwise match.
    if (keyCode == 0) return nullptr;
    for (const auto& item : menu.items) {
        // The key code of a submenu title itself is not looked at, only those of the items below
        // it.
        if (item.subMenu) {
            if (const TMenuItem* found = findHotKey(*item.subMenu, keyCode)) return found;
        } else if (!item.isSeparator() && item.keyCode == keyCode && item.enabled()) {
            return &item;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TView(bounds), menu_(std::move(menu)), parent_(parent) {
    eventMask |= evBroadcast;
}

std::uint16_t TMenuView::getHelpCtx() {
    // The test covers -1, when nothing is highlighted; the view's own context then applies.
    if (current_ >= 0 && current_ < int(menu_->items.size()))
        return menu_->items[std::size_t(current_)].helpCtx;
    return helpCtx;
}

TPalette TMenuView::getPalette() const {
    return kMenuPalette;
}

TRect TMenuView::itemRect(int index) const {
    return itemArea(index);
}

// Takes a screen position, not a local one. Separators give -1 just like the border and the space
// between titles.
int TMenuView::itemAt(TPoint global) const {
    if (!mouseInView(global)) return -1;
    TPoint p = makeLocal(global);
    for (int i = 0; i < int(menu_->items.size()); ++i)
        if (!menu_->items[std::size_t(i)].isSeparator() && itemArea(i).contains(p)) return i;
    return -1;
}

int TMenuView::findHot(char letter) const {
    letter = upper(letter);
    // A key without a character arrives as 0 and must not be taken for a letter.
    if (!letter) return -1;
    for (int i = 0; i < int(menu_->items.size()); ++i) {
        const auto& item = menu_->items[std::size_t(i)];
        // Disabled items are found too; the callers check enabled() before they choose one.
        if (!item.isSeparator() && hotLetter(item.name) == letter) return i;
    }
    return -1;
}

// Goes round the ends and passes over separators. At most n steps are tried, so a menu of nothing
// but separators gives back from instead of looping for ever.
int TMenuView::step(int from, int delta) const {
    int n = int(menu_->items.size());
    if (n == 0) return -1;
    int i = from;
    for (int k = 0; k < n; ++k) {
        // The second modulo is needed because % keeps the sign in C++: from 0 back by 1 with n = 5
        // gives -1, then 4, then 4. It also lets callers start just outside the menu, at -1 or n.
        i = ((i + delta) % n + n) % n;
        if (!menu_->items[std::size_t(i)].isSeparator()) return i;
    }
    return from;
}

// True means that the key was used, even if the highlight ends up where it was. Home and End start
// one place outside the menu, so that the first or last item is itself a candidate.
bool TMenuView::moveHighlight(std::uint16_t key, std::uint16_t back, std::uint16_t forward) {
    int to;
    if (key == back)
        to = step(current_, -1);
    else if (key == forward)
        to = step(current_, 1);
    else if (key == kbHome)
        to = step(-1, 1);
    else if (key == kbEnd)
        to = step(int(menu_->items.size()), -1);
    else
        return false;
    current_ = to;
    drawView();
    return true;
}

bool TMenuView::inChain(TPoint global) const {
    for (const TMenuView* v = this; v; v = v->parent_)
        if (v->mouseInView(global)) return true;
    return false;
}

// A box can cover part of its parent, so its own area is tested first. After that the nearest
// parent under the mouse decides alone. Dragging over the title whose box is open gives false,
// which keeps that box open.
bool TMenuView::forParent(const TEvent& e) const {
    if (mouseInView(e.mouse.where)) return false;
    for (const TMenuView* v = parent_; v; v = v->parent_) {
        if (!v->mouseInView(e.mouse.where)) continue;
        if (e.what == evMouseDown) return true;
        int i = v->itemAt(e.mouse.where);
        return i >= 0 && i != v->current_;
    }
    return false;
}

TMenuView::Result TMenuView::runBox(int index) {
    const TMenuItem& item = menu_->items[std::size_t(index)];
    TProgram* app = program();
    if (!item.subMenu || !app) return {};
    // A box opens below a bar title, but beside an item of another box, with its top border level
    // with the item and its left border on the item's last column.
    TRect area = itemArea(index);
    TPoint anchor = dynamic_cast<TMenuBar*>(this) ? makeGlobal({area.a.x, area.b.y})
                                                  : makeGlobal({area.b.x - 1, area.a.y});
    auto box = std::make_unique<TMenuBox>(
        TMenuBox::boundsFor(*item.subMenu, anchor, app->getExtent()), item.subMenu, this);
    // The program owns the box from here on, so it must be destroyed on both ways out, also when
    // the loop throws. The box shares the submenu by shared_ptr, which keeps the items alive while
    // it runs.
    TMenuBox* raw = app->insert(std::move(box));
    Result r;
    try {
        r = raw->run(nullptr);
    } catch (...) {
        app->destroy(raw);
        throw;
    }
    app->destroy(raw);
    return r;
}

// ---------------------------------------------------------------------------

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, std::make_shared<TMenu>(std::move(menu)), nullptr) {
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// Each title takes its text length plus one blank on either side. With two titles of length 4, the
// first covers columns 1 to 6 and the second 7 to 12.
TRect TMenuBar::itemArea(int index) const {
    int x = 1;
    for (int i = 0; i < index; ++i) x += hotTextLength(menu_->items[std::size_t(i)].name) + 2;
    int w = hotTextLength(menu_->items[std::size_t(index)].name) + 2;
    return TRect(x, 0, x + w, 1);
}

void TMenuBar::draw(TDrawSurface& s) {
    s.fill(0, 0, size.x, 1, ' ', getColor(cNormal));
    for (int i = 0; i < int(menu_->items.size()); ++i) {
        const auto& item = menu_->items[std::size_t(i)];
        TRect r = itemArea(i);
        bool sel = i == current_;
        bool en = item.enabled();
        std::uint8_t normal =
            getColor(sel ? (en ? cSelected : cSelDisabled) : (en ? cNormal : cDisabled));
        // A disabled item shows its hot letter in the same colour as the rest of its text.
        std::uint8_t hot = en ? getColor(sel ? cSelHot : cHot) : normal;
        s.fill(r.a.x, 0, r.width(), 1, ' ', normal);
        s.hotText(r.a.x + 1, 0, item.name, normal, hot);
    }
}

void TMenuBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown:
            if (mouseInView(event.mouse.where)) {
                // Clearing the event loses the position, so a copy is kept for finding the item
                // and for run.
                TEvent down = event;
                clearEvent(event);
                int i = itemAt(down.mouse.where);
                std::uint16_t cmd = i >= 0 ? run(i, true, &down) : 0;
                if (cmd) putEvent(TEvent::command(cmd));
            }
            break;
        case evKeyDown: {
            std::uint16_t key = event.keyDown.keyCode;
            // Titles come before hot keys: an Alt key is looked up as a hot key only when no item
            // on the bar has that letter.
            if (char c = altHotLetter(key)) {
                int i = findHot(c);
                if (i >= 0) {
                    clearEvent(event);
                    const TMenuItem& item = menu_->items[std::size_t(i)];
                    // An item on the bar itself runs at once.
                    std::uint16_t cmd =
                        item.subMenu ? run(i, true, nullptr) : (item.enabled() ? item.command : 0);
                    if (cmd) putEvent(TEvent::command(cmd));
                    break;
                }
            }
            if (const TMenuItem* item = findHotKey(*menu_, key)) {
                clearEvent(event);
                putEvent(TEvent::command(item->command));
            }
            break;
        }
        case evCommand:
            if (event.message.command == cmMenu) {
                clearEvent(event);
                // The bar starts with a title highlighted but its box closed.
                std::uint16_t cmd = run(current_ >= 0 ? current_ : 0, false, nullptr);
                if (cmd) putEvent(TEvent::command(cmd));
            }
            break;
        default:
            break;
    }
}

std::uint16_t TMenuBar::run(int start, bool drop, const TEvent* mouseDown) {
    TProgram* app = program();
    if (menu_->items.empty() || !app) return 0;
    current_ = start >= 0 ? start : 0;
    // The highlight must rest on an item that can be chosen, so a separator at the start is
    // stepped over.
    if (menu_->items[std::size_t(current_)].isSeparator()) current_ = step(current_, 1);
    drawView();
    app->pushModal(this);
    // The destructor takes the bar out of modal state and removes the highlight on every way out
    // of run, also when an event handler throws.
    struct Leave {
        TMenuBar* bar;
        TProgram* app;
        ~Leave() {
            app->popModal(bar);
            bar->current_ = -1;
            bar->drawView();
        }
    } leave{this, app};

    // A button went down on an item of the bar itself: its release chooses it.
    // On a menu's title the box drops at once and follows the drag.
    RunState run{drop, mouseDown != nullptr && !menu_->items[std::size_t(current_)].subMenu};
    // While drop is set, each title that becomes current opens at once, which is how Left and
    // Right walk from one open menu to the next. On an item without a submenu the loop reads
    // events instead, and drop stays set for the next title.
    for (;;) {
        const TMenuItem& item = menu_->items[std::size_t(current_)];
        const Outcome outcome =
            run.drop && item.subMenu && !run.tracking ? followBox(run) : takeEvent(run);
        if (outcome) return *outcome;
    }
}

// Runs the highlighted menu's box and goes on from where it ended.
TMenuBar::Outcome TMenuBar::followBox(RunState& run) {
    Result r = runBox(current_);
    switch (r.end) {
        case End::Command:
            return r.command;
        case End::CloseAll:
            return 0;
        case End::Close:
            // Esc in the box closes only the box; the bar keeps running with its title
            // highlighted.
            run.drop = false;
            break;
        case End::Left:
            current_ = step(current_, -1);
            break;
        case End::Right:
            current_ = step(current_, 1);
            break;
        case End::Elsewhere: {
            int i = itemAt(r.event.mouse.where);
            // A press on the bar beside the titles ends up here and closes the menu.
            if (i < 0) return 0;
            // A click on the open menu's own title closes it.
            if (r.event.what == evMouseDown && i == current_) return 0;
            current_ = i;
            // A plain item has no box to follow the mouse, so the bar tracks the button itself and
            // the release chooses the item. For a title, drop is still set and its box opens on
            // the next turn.
            run.tracking = !menu_->items[std::size_t(i)].subMenu;
            break;
        }
    }
    drawView();
    return std::nullopt;
}

TMenuBar::Outcome TMenuBar::takeEvent(RunState& run) {
    TEvent e;
    getEvent(e);
    switch (e.what) {
        case evMouseDown:
        case evMouseMove:
        case evMouseAuto:
            return mouseOver(e, run);
        case evMouseUp:
            return mouseUp(e, run);
        case evKeyDown:
            return keyDown(e, run);
        case evCommand:
            // A status line key: the menu closes and the command runs; F10
            // closes it, as it does from the keyboard.
            if (e.message.command != cmMenu) putEvent(e);
            return 0;
        default:
            return std::nullopt;
    }
}

TMenuBar::Outcome TMenuBar::mouseOver(const TEvent& e, RunState& run) {
    int i = itemAt(e.mouse.where);
    if (e.what == evMouseDown && i < 0) return 0;
    // Plain movement does not move the highlight along the bar; a press or a drag does.
    if (i >= 0 && (e.what == evMouseDown || run.tracking)) {
        if (i != current_) drawView();
        current_ = i;
        if (e.what == evMouseDown) run.tracking = true;
        if (menu_->items[std::size_t(i)].subMenu) {
            run.drop = true;
            run.tracking = false;  // the box follows the mouse from here
        }
    }
    return std::nullopt;
}

// A release counts only after a press tracked by the bar. Off the items it closes the menu, and on
// a disabled item it returns 0, which closes it too.
TMenuBar::Outcome TMenuBar::mouseUp(const TEvent& e, RunState& run) {
    if (!run.tracking) return std::nullopt;
    run.tracking = false;
    int i = itemAt(e.mouse.where);
    if (i < 0) return 0;
    const TMenuItem& item = menu_->items[std::size_t(i)];
    if (item.subMenu) return std::nullopt;
    return item.enabled() ? item.command : 0;
}

TMenuBar::Outcome TMenuBar::keyDown(const TEvent& e, RunState& run) {
    std::uint16_t key = e.keyDown.keyCode;
    // Left and Right only move the highlight here. If drop is set, the run loop then opens the new
    // title's box.
    if (moveHighlight(key, kbLeft, kbRight)) return std::nullopt;
    switch (key) {
        case kbDown:
        case kbEnter:
            return openOrChoose(current_, run);
        case kbEsc:
        case kbF10:
            return 0;
        default:
            break;
    }
    char c = altHotLetter(key);
    // While the bar runs, a letter works without Alt as well.
    if (!c) c = char(e.keyDown.charCode());
    if (int i = findHot(c); i >= 0) {
        current_ = i;
        drawView();
        return openOrChoose(i, run);
    }
    // The hot keys of the whole tree still work here, after the letters on the bar.
    if (const TMenuItem* hk = findHotKey(*menu_, key)) return hk->command;
    return std::nullopt;
}

// A menu title drops its box; an enabled item on the bar itself is chosen.
TMenuBar::Outcome TMenuBar::openOrChoose(int index, RunState& run) {
    const TMenuItem& item = menu_->items[std::size_t(index)];
    if (item.subMenu)
        run.drop = true;
    else if (item.enabled())
        return item.command;
    // A disabled item leaves the bar running, unlike a mouse release on it.
    return std::nullopt;
}

// ---------------------------------------------------------------------------

TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parent)
    : TMenuView(bounds, std::move(menu), parent) {
    state |= sfShadow;
}

// The width follows what draw puts in a row. A name of length 4 with a two-character key text
// needs 4 + 6 + 2 + 2 = 14 columns: the name stands at 3 to 6, the key text at 10 and 11, the
// border at 13.
TRect TMenuBox::boundsFor(const TMenu& menu, TPoint anchor, TRect limits) {
    int w = 10;
    for (const auto& item : menu.items) {
        int l = hotTextLength(item.name) + 6;
        if (!item.keyText.empty()) l += int(item.keyText.size()) + 2;
        if (item.subMenu) l += 2;
        w = std::max(w, l);
    }
    int h = int(menu.items.size()) + 2;
    TPoint a = anchor;
    // Moves the box back inside the limits, but never past their left or top edge. With width 14
    // and a limit of 80, an anchor at 70 becomes 66. A box larger than the limits still reaches
    // beyond the right or bottom edge.
    if (a.x + w > limits.b.x) a.x = std::max(limits.a.x, limits.b.x - w);
    if (a.y + h > limits.b.y) a.y = std::max(limits.a.y, limits.b.y - h);
    return TRect(a.x, a.y, a.x + w, a.y + h);
}

// Row 0 is the top border, so item 0 stands on row 1; the side borders belong to no item.
TRect TMenuBox::itemArea(int index) const {
    return TRect(1, index + 1, size.x - 1, index + 2);
}

void TMenuBox::draw(TDrawSurface& s) {
    std::uint8_t frame = getColor(cNormal);
    s.fill(0, 0, size.x, size.y, ' ', frame);
    for (int x = 1; x < size.x - 1; ++x) {
        s.put(x, 0, 0xC4, frame);
        s.put(x, size.y - 1, 0xC4, frame);
    }
    for (int y = 1; y < size.y - 1; ++y) {
        s.put(0, y, 0xB3, frame);
        s.put(size.x - 1, y, 0xB3, frame);
    }
    s.put(0, 0, 0xDA, frame);
    s.put(size.x - 1, 0, 0xBF, frame);
    s.put(0, size.y - 1, 0xC0, frame);
    s.put(size.x - 1, size.y - 1, 0xD9, frame);
    for (int i = 0; i < int(menu_->items.size()); ++i) {
        const auto& item = menu_->items[std::size_t(i)];
        int y = i + 1;
        if (item.isSeparator()) {
            // The ends of a separator replace the side border, joining its line to the frame.
            s.put(0, y, 0xC3, frame);
            for (int x = 1; x < size.x - 1; ++x) s.put(x, y, 0xC4, frame);
            s.put(size.x - 1, y, 0xB4, frame);
            continue;
        }
        bool sel = i == current_;
        bool en = item.enabled();
        std::uint8_t normal =
            getColor(sel ? (en ? cSelected : cSelDisabled) : (en ? cNormal : cDisabled));
        std::uint8_t hot = en ? getColor(sel ? cSelHot : cHot) : normal;
        s.fill(1, y, size.x - 2, 1, ' ', normal);
        s.hotText(3, y, item.name, normal, hot);
        if (item.subMenu)
            s.put(size.x - 3, y, 0x10, normal);
        else if (!item.keyText.empty())
            s.text(size.x - 2 - int(item.keyText.size()), y, item.keyText, normal);
    }
}

TMenuView::Result TMenuBox::run(const TEvent*) {
    TProgram* app = program();
    // Starts on the first item that is not a separator.
    current_ = step(-1, 1);
    drawView();
    app->pushModal(this);
    // Only the modal state is undone here; runBox destroys the box afterwards.
    struct Leave {
        TMenuBox* box;
        TProgram* app;
        ~Leave() { app->popModal(box); }
    } leave{this, app};
    bool tracking = false;
    for (;;) {
        TEvent e;
        getEvent(e);
        if (Outcome outcome = takeEvent(e, tracking)) return *outcome;
    }
}

// How a submenu's end goes on here: nothing when this box stays open.
TMenuBox::Outcome TMenuBox::fromSubmenu(const Result& r, bool& tracking) {
    // Left in a submenu steps back to this box, so it means the same as Close. Only in a box
    // directly under the bar does Left reach the bar and move to the previous title.
    if (r.end == End::Close || r.end == End::Left) return std::nullopt;
    if (r.end == End::Elsewhere && mouseInView(r.event.mouse.where)) {
        // A press or a drag back in this box moves its highlight.
        if (int i = itemAt(r.event.mouse.where); i >= 0) current_ = i;
        tracking = true;
        drawView();
        return std::nullopt;
    }
    // Everything else concerns a menu further down the chain. Right, for instance, passes through
    // each box until the bar moves on to the next title.
    return r;
}

TMenuBox::Outcome TMenuBox::takeEvent(const TEvent& e, bool& tracking) {
    switch (e.what) {
        case evMouseDown:
        case evMouseMove:
        case evMouseAuto:
            return mouseOver(e, tracking);
        case evMouseUp:
            return mouseUp(e, tracking);
        case evKeyDown:
            return keyDown(e, tracking);
        case evCommand:
            putEvent(e);
            // CloseAll makes the bar return 0, so the event put back above is what carries the
            // command on.
            return Result{End::CloseAll, 0, e};
        default:
            return std::nullopt;
    }
}

TMenuBox::Outcome TMenuBox::mouseOver(const TEvent& e, bool& tracking) {
    // Over a menu further up: that one decides.
    if (forParent(e)) return Result{End::Elsewhere, 0, e};
    // Unlike on the bar, the highlight follows the mouse here without a button held. A press on
    // the border or a separator does nothing, and a press outside the whole chain closes all
    // menus.
    int i = itemAt(e.mouse.where);
    if (i >= 0) {
        if (i != current_) drawView();
        current_ = i;
        if (e.what == evMouseDown) tracking = true;
    } else if (e.what == evMouseDown && !mouseInView(e.mouse.where)) {
        return Result{End::CloseAll, 0, e};
    }
    return std::nullopt;
}

TMenuBox::Outcome TMenuBox::mouseUp(const TEvent& e, bool& tracking) {
    int i = itemAt(e.mouse.where);
    // A drag that began on the bar reaches this box without tracking set, so a release at a real
    // position also chooses the item under it.
    if (i >= 0 && (tracking || e.mouse.where != TPoint{-1, -1})) {
        if (menu_->items[std::size_t(i)].subMenu) current_ = i;
        if (Outcome outcome = openOrChoose(i, e, tracking)) return outcome;
    }
    // A release off the items keeps the box open. This is what lets a click on a bar title leave
    // its box standing once the button is up.
    tracking = false;
    return std::nullopt;
}

TMenuBox::Outcome TMenuBox::keyDown(const TEvent& e, bool& tracking) {
    std::uint16_t key = e.keyDown.keyCode;
    if (moveHighlight(key, kbUp, kbDown)) return std::nullopt;
    switch (key) {
        case kbLeft:
            return Result{End::Left, 0, e};
        case kbRight:
            // Right opens the submenu if the item has one; otherwise it ends this box and moves
            // the bar on.
            if (menu_->items[std::size_t(current_)].subMenu)
                return fromSubmenu(runBox(current_), tracking);
            return Result{End::Right, 0, e};
        case kbEnter:
            return openOrChoose(current_, e, tracking);
        case kbEsc:
            return Result{End::Close, 0, e};
        case kbF10:
            return Result{End::CloseAll, 0, e};
        default:
            return letterOrHotKey(e, tracking);
    }
}

TMenuBox::Outcome TMenuBox::letterOrHotKey(const TEvent& e, bool& tracking) {
    std::uint16_t key = e.keyDown.keyCode;
    char c = altHotLetter(key);
    // Holds only for a box whose parent is not itself a box, that is, one opened from the bar. In
    // a deeper box an Alt letter is matched against that box's own items below.
    if (c && parent_ && !dynamic_cast<TMenuBox*>(parent_)) {
        // Alt+letter of another bar menu: the bar takes it afresh.
        putEvent(e);
        return Result{End::CloseAll, 0, e};
    }
    if (!c) c = char(e.keyDown.charCode());
    if (int i = findHot(c); i >= 0) {
        current_ = i;
        drawView();
        return openOrChoose(i, e, tracking);
    }
    // Searches only this box's menu and the submenus under it, not the other menus of the bar.
    if (const TMenuItem* hk = findHotKey(*menu_, key)) return Result{End::Command, hk->command, e};
    return std::nullopt;
}

// A submenu opens beside the item; an enabled item is chosen.
TMenuBox::Outcome TMenuBox::openOrChoose(int index, const TEvent& e, bool& tracking) {
    const TMenuItem& item = menu_->items[std::size_t(index)];
    // This call runs a nested loop and returns only when the submenu has closed; fromSubmenu then
    // decides whether this box closes as well.
    if (item.subMenu) return fromSubmenu(runBox(index), tracking);
    if (item.enabled()) return Result{End::Command, item.command, e};
    // A disabled item is ignored and the box stays open.
    return std::nullopt;
}

}  // namespace framework
