/*
 * Shows the items of the definition that covers the current help context and turns their keys and
 * clicks into commands. update fetches the context and findDef chooses the definition, on which
 * drawing, hit testing and key handling then depend. A click puts a new command event in the
 * queue, while a key has its own event rewritten as the command.
 */
#include "framework/status_line.h"

#include "framework/program.h"

namespace framework {

namespace {
constexpr std::uint8_t kStatusPalette[] = {2, 3, 4, 5, 6, 7};
enum : std::uint8_t { cNormal = 1, cDisabled, cHot, cSelected, cSelDisabled, cSelHot };
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
    // Keys reach it before anything else, straight from the event source.
    eventMask |= evBroadcast | evMouseUp;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findDef();
}

TPalette TStatusLine::getPalette() const {
    return kStatusPalette;
}

std::string TStatusLine::hint(std::uint16_t) {
    return {};
}

// The first range that holds the context wins, so a narrow range must stand before a wide one that
// overlaps it. def_ points into defs_ and stays valid as long as that vector is not changed.
void TStatusLine::findDef() {
    def_ = nullptr;
    for (const auto& d : defs_)
        if (helpCtx_ >= d.min && helpCtx_ <= d.max) {
            def_ = &d;
            break;
        }
}

void TStatusLine::update() {
    TProgram* app = program();
    if (!app) return;
    TView* top = app->topModal();
    std::uint16_t h = top ? top->getHelpCtx() : app->getHelpCtx();
    // known_ lets the first call through even when the context equals the starting value of
    // helpCtx_.
    if (known_ && h == helpCtx_) return;
    known_ = true;
    helpCtx_ = h;
    findDef();
    drawView();
}

void TStatusLine::draw(TDrawSurface& s) {
    std::uint8_t normal = getColor(cNormal);
    s.fill(0, 0, size.x, 1, ' ', normal);
    int x = 1;
    if (def_) {
        for (const auto& item : def_->items) {
            if (item.text.empty()) continue;
            int len = hotTextLength(item.text);
            // An item takes its text and a blank on either side: 6 characters starting at column 1
            // fill columns 0 to 7, and the next text starts at 9. The first item that does not fit
            // ends the row, even if a later one would.
            if (x + len + 1 > size.x) break;
            bool en = item.command == 0 || commandEnabled(item.command);
            // Compared by address, as pressed_ points into the same items.
            bool sel = &item == pressed_;
            std::uint8_t n =
                getColor(sel ? (en ? cSelected : cSelDisabled) : (en ? cNormal : cDisabled));
            std::uint8_t h = en ? getColor(sel ? cSelHot : cHot) : n;
            s.fill(x - 1, 0, len + 2, 1, ' ', n);
            s.hotText(x, 0, item.text, n, h);
            x += len + 2;
        }
    }
    std::string text = hint(helpCtx_);
    // The hint gets what the items leave over, and is dropped unless a column remains after the
    // separator and its blank.
    if (!text.empty() && x + 2 < size.x) {
        s.put(x, 0, 0xB3, normal);
        s.text(x + 2, 0, text, normal, size.x - x - 2);
    }
}

// Has to step through the items just as draw does, or clicks would hit a neighbour. The blanks
// around an item belong to it.
const TStatusItem* TStatusLine::itemAt(TPoint global) const {
    if (!def_ || !mouseInView(global)) return nullptr;
    TPoint p = makeLocal(global);
    int x = 1;
    for (const auto& item : def_->items) {
        if (item.text.empty()) continue;
        int len = hotTextLength(item.text);
        if (x + len + 1 > size.x) break;
        if (p.x >= x - 1 && p.x < x + len + 1) return &item;
        x += len + 2;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            const TStatusItem* hit = nullptr;
            // The press itself is handled in the first pass; after that the highlight follows the
            // pointer until the release.
            do {
                hit = itemAt(event.mouse.where);
                if (hit != pressed_) {
                    pressed_ = hit;
                    drawView();
                }
            } while (mouseEvent(event, evMouseMove));
            pressed_ = nullptr;
            drawView();
            // The place of the release decides, so sliding off an item before letting go cancels
            // it.
            hit = itemAt(event.mouse.where);
            if (hit && hit->command && commandEnabled(hit->command))
                putEvent(TEvent::command(hit->command));
            clearEvent(event);
            break;
        }
        case evKeyDown:
            using Items = const std::vector<TStatusItem>*;
            for (Items items : {def_ ? Items(&def_->items) : nullptr, Items(&keysEverywhere)}) {
                if (!items) continue;
                for (const auto& item : *items) {
                    // An item whose command is disabled is passed over, and a later one with the
                    // same key can still match.
                    if (item.keyCode && item.keyCode == event.keyDown.keyCode &&
                        commandEnabled(item.command)) {
                        event = TEvent::command(item.command);
                        return;
                    }
                }
            }
            break;
        case evBroadcast:
            // Whether an item is enabled is asked while drawing, so a redraw is enough.
            if (event.message.command == cmCommandSetChanged) drawView();
            break;
        default:
            break;
    }
}

}  // namespace framework
