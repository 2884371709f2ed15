#include "platform/terminfo_entry.h"

#include <curses.h>
#include <term.h>

#include <algorithm>

namespace platform {

std::string stripPadding(std::string_view cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
            std::size_t end = cap.find('>', i + 2);
            if (end != std::string_view::npos &&
                cap.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
                    std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out.push_back(cap[i]);
    }
    return out;
}

std::unique_ptr<TerminfoEntry> TerminfoEntry::load(const std::string& name, int fd,
                                                   std::string& error) {
    TERMINAL* previous = cur_term;
    int status = 0;
    if (::setupterm(name.c_str(), fd, &status) != OK) {
        set_curterm(previous);
        error = status == 0 ? "unknown terminal type '" + name + "'"
                            : "no terminfo database for terminal type '" + name + "'";
        return nullptr;
    }
    TERMINAL* loaded = cur_term;
    return std::make_unique<TerminfoEntry>(Key{}, name, loaded);
}

TerminfoEntry::~TerminfoEntry() {
    auto* term = static_cast<TERMINAL*>(term_);
    if (cur_term == term) set_curterm(nullptr);
    del_curterm(term);
}

void TerminfoEntry::select() const {
    auto* term = static_cast<TERMINAL*>(term_);
    if (cur_term != term) set_curterm(term);
}

std::string TerminfoEntry::string(const char* capability) const {
    select();
    const char* s = tigetstr(capability);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return stripPadding(s);
}

int TerminfoEntry::number(const char* capability) const {
    select();
    int n = tigetnum(capability);
    return n < 0 ? -1 : n;
}

bool TerminfoEntry::flag(const char* capability) const {
    select();
    return tigetflag(capability) > 0;
}

TerminalCodes TerminfoEntry::codes() const {
    TerminalCodes c;
    auto withParams = [this](std::string cap) {
        return [this, cap](int a, int b) {
            select();
            const char* s = tiparm(cap.c_str(), a, b);
            return s ? stripPadding(s) : std::string();
        };
    };
    const std::string cup = string("cup");
    if (!cup.empty()) {
        auto move = withParams(cup);
        c.moveTo = [move](int x, int y) { return move(y, x); };
    }
    std::string setaf = string("setaf"), setab = string("setab");
    bool ansiOrder = true;
    if (setaf.empty() || setab.empty()) {
        // The older pair numbers colours in the PC's order.
        setaf = string("setf");
        setab = string("setb");
        ansiOrder = false;
    }
    if (!setaf.empty() && !setab.empty()) {
        auto order = [ansiOrder](int ansi) {
            return ansiOrder ? ansi : pcToAnsiColor(ansi & 7) + (ansi & 8);  // an involution
        };
        auto fg = withParams(setaf), bg = withParams(setab);
        c.setForeground = [fg, order](int colour) { return fg(order(colour), 0); };
        c.setBackground = [bg, order](int colour) { return bg(order(colour), 0); };
        c.colors = std::max(0, number("colors"));
    }
    c.reset = string("sgr0");
    c.bold = string("bold");
    c.reverse = string("rev");
    c.underline = string("smul");
    c.hideCursor = string("civis");
    c.showCursor = string("cnorm");
    c.acsOn = string("smacs");
    c.acsOff = string("rmacs");
    c.acsChars = string("acsc");
    c.lastCellScrolls = flag("am") && !flag("xenl");
    return c;
}

}  // namespace platform
