/*
 * Builds the help lines for whatever is on top at the moment. contextHelp takes one of two routes:
 * a modal dialog is described by its fields, anything else by the status line, the current
 * window's scroll bars and the menu tree. The helpers append to one shared vector through add and
 * heading, so the order of the calls is the order of the text. wrap has to run last, over the
 * finished list, because it relies on the key column that add lays out.
 */
#include "framework/help_text.h"

#include <algorithm>

#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/key_names.h"
#include "framework/label.h"
#include "framework/menu.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "framework/status_line.h"
#include "platform/keys.h"

namespace framework {
namespace {

// Column where descriptions start. add pads to it and wrap indents by it, so the two stay aligned
// only while both use this constant.
constexpr std::size_t kKeyColumn = 14;

using Lines = std::vector<std::string>;

std::string plain(std::string text) {
    std::erase(text, '~');
    return text;
}

void add(Lines& out, std::string key, const std::string& what) {
    // At least one blank always follows the key. "F2" is padded to 14 columns, while a key of 14
    // characters gets 15, so its text moves right instead of running into the key.
    key.resize(std::max(key.size() + 1, kKeyColumn), ' ');
    out.push_back(key + what);
}

void heading(Lines& out, const std::string& title) {
    // A blank line separates sections, but none is put before the first.
    if (!out.empty()) out.emplace_back();
    out.push_back(title);
}

std::string altKey(char hot) {
    if (hot == kSystemMenuLetter) return keyName(platform::kbAltSpace);
    // A zero from altLetterCode means the character is no letter, so the digit codes are tried. If
    // both give zero the key column stays empty.
    const std::uint16_t code =
        platform::altLetterCode(hot) ? platform::altLetterCode(hot) : platform::altDigitCode(hot);
    return code ? keyName(code) : std::string();
}

// Walks the menu tree depth first, so the items of a submenu follow directly under the item that
// opens it.
void menuLines(const TMenu& menu, int depth, Lines& out) {
    for (const TMenuItem& item : menu.items) {
        if (item.isSeparator()) continue;
        const char hot = hotLetter(item.name);
        std::string key(std::size_t(depth) * 2, ' ');
        // Only the top level is named with Alt; deeper items show their bare letter, indented two
        // blanks a level. An item without a hot letter gets just the indent.
        key += depth == 0 ? altKey(hot) : std::string(hot ? 1 : 0, hot);
        std::string what = plain(item.name);
        if (!item.keyText.empty()) what += ", " + item.keyText;
        if (!item.enabled()) what += " (not now)";
        add(out, key, what);
        if (item.subMenu) menuLines(*item.subMenu, depth + 1, out);
    }
}

// "~F2~:Save" is F2, Save.
void statusLines(const TStatusLine& line, Lines& out) {
    const TStatusDef* def = line.currentDef();
    if (!def) return;
    for (const TStatusItem& item : def->items) {
        if (item.text.empty()) continue;
        // Without a tilde, open is npos and open + 1 wraps to 0, so the second search fails as
        // well and the next line skips the item.
        const auto open = item.text.find('~'), close = item.text.find('~', open + 1);
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string what = item.text.substr(close + 1);
        while (!what.empty() && (what.front() == ':' || what.front() == ' ')) what.erase(0, 1);
        if (!what.empty() && what.back() == ',') what.pop_back();
        add(out, item.text.substr(open + 1, close - open - 1), what);
    }
}

void fieldLine(const TView& view, const TDialog& dialog, Lines& out) {
    if (auto* label = dynamic_cast<const TLabel*>(&view)) {
        if (!label->link) return;
        std::string what = plain(label->text());
        if (!what.empty() && what.back() == ':') what.pop_back();
        // The hint comes from the linked control, since the label itself knows only the caption. A
        // control without a hint leaves the caption alone.
        if (std::string hint = label->link->helpHint(); !hint.empty()) what += ": " + hint;
        add(out, altKey(hotLetter(label->text())), what);
    } else if (auto* button = dynamic_cast<const TButton*>(&view)) {
        std::string key = altKey(hotLetter(button->title));
        // The default button also answers to Enter, which stands alone when the title has no hot
        // letter.
        if (button->flags & bfDefault) key += key.empty() ? "Enter" : ", Enter";
        add(out, key, plain(button->title));
    } else if (dynamic_cast<const TCluster*>(&view)) {
        // A cluster that no label names is told by its items alone.
        const bool labelled =
            std::any_of(dialog.subviews().begin(), dialog.subviews().end(), [&view](const auto& v) {
                auto* l = dynamic_cast<const TLabel*>(v.get());
                return l && l->link == &view;
            });
        if (!labelled) add(out, "", view.helpHint());
    }
}

void dialogLines(const TDialog& dialog, Lines& out) {
    heading(out, dialog.title.empty() ? "Dialog" : dialog.title);
    for (const auto& view : dialog.subviews()) fieldLine(*view, dialog, out);
    add(out, "Tab", "next field");
    add(out, "Shift+Tab", "previous field");
    add(out, "Esc", "close without changes");
}

void scrollLines(const TWindow& window, Lines& out) {
    bool vertical = false, horizontal = false;
    for (const auto& view : window.subviews())
        if (auto* bar = dynamic_cast<const TScrollBar*>(view.get()))
            (bar->vertical() ? vertical : horizontal) = true;
    if (!vertical && !horizontal) return;
    heading(out, "Scrolling");
    // The vertical keys come before the horizontal ones, and a direction without a bar is left
    // out.
    for (bool v : {true, false}) {
        if (!(v ? vertical : horizontal)) continue;
        for (const auto& [key, what] : TScrollBar::keyHelp(v)) add(out, keyName(key), what);
    }
}

// A line too wide for the box goes on under its text, past the key column.
void wrap(Lines& lines, std::size_t width) {
    // Continuation lines begin with 14 blanks, so at a width of 14 or less the loop below would
    // never shorten a line. Widths up to 15 leave the lines as they are. The default width, npos,
    // wraps nothing, as no line is longer.
    if (width <= kKeyColumn + 1) return;
    Lines out;
    for (std::string line : lines) {
        while (line.size() > width) {
            std::size_t cut = line.rfind(' ', width);
            // A blank inside the key column is no place to break, as nothing of the description
            // would fit before it. A word too long for the line is cut at width instead.
            if (cut == std::string::npos || cut <= kKeyColumn) cut = width;
            out.push_back(line.substr(0, cut));
            const std::size_t next = line.find_first_not_of(' ', cut);
            line =
                std::string(kKeyColumn, ' ') + (next == std::string::npos ? "" : line.substr(next));
        }
        out.push_back(std::move(line));
    }
    lines = std::move(out);
}

}  // namespace

std::vector<std::string> contextHelp(TProgram& app, std::size_t width) {
    Lines out;
    TView* top = app.topModal();
    if (auto* dialog = dynamic_cast<TDialog*>(top)) {
        dialogLines(*dialog, out);
    } else {
        heading(out, "Keys");
        if (app.statusLine) statusLines(*app.statusLine, out);
        // The status line may already have listed F10, and then it is not added again. The blank
        // in the prefix is the padding that add puts after the key.
        const bool listed = std::any_of(out.begin(), out.end(),
                                        [](const std::string& l) { return l.starts_with("F10 "); });
        if (!listed) add(out, "F10", "menu bar");
        add(out, keyName(platform::kbAltSpace), "system menu");
        // Stays null when there is no desktop or its current view is not a window; the scrolling
        // section is then left out.
        auto* window = app.deskTop ? dynamic_cast<TWindow*>(app.deskTop->current) : nullptr;
        if (window) scrollLines(*window, out);
        if (app.menuBar) {
            heading(out, "Menus");
            menuLines(app.menuBar->menu(), 0, out);
        }
    }
    heading(out, "F1 this help; Esc closes it.");
    wrap(out, width);
    return out;
}

}  // namespace framework
