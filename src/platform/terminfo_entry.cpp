/*
 * Loads a terminfo entry and turns its capabilities into the strings and functions the screen
 * writer uses. The library answers for its current terminal only, so each query selects this entry
 * first, and strings lose their padding on the way out. Plain strings are copied when codes()
 * runs; those with parameters become functions that call the library later through this entry, so
 * they must not outlive it.
 */
#include "platform/terminfo_entry.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/shell_quote.h"
#include "platform/terminfo_library.h"

namespace platform {

std::string stripPadding(std::string_view cap) {
    std::string out;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        // Only a closed "$<...>" made of digits, '.', '*' and '/' counts as padding: "ab$<5/>c"
        // gives "abc", while "$<x>" or an unclosed "$<" stays as text.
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
    const TerminfoLibrary* lib = terminfoLibrary(error);
    if (!lib) return nullptr;
    // The library's setupterm replaces the current terminal, so the one before is noted and put
    // back when loading fails.
    TERMINAL* previous = *lib->cur_term;
    int status = 0;
    if (lib->setupterm(name.c_str(), fd, &status) != OK) {
        lib->set_curterm(previous);
        const std::string quoted = shellQuoted(name, QuoteWhen::Always);
        error = status == 0 ? "unknown terminal type " + quoted
                            : "no terminfo database for terminal type " + quoted;
        return nullptr;
    }
    return std::make_unique<TerminfoEntry>(Key{}, name, *lib->cur_term, *lib);
}

TerminfoEntry::~TerminfoEntry() {
    auto* term = static_cast<TERMINAL*>(term_);
    // The library must not keep a current terminal that is about to be freed.
    if (*lib_.cur_term == term) lib_.set_curterm(nullptr);
    lib_.del_curterm(term);
}

void TerminfoEntry::select() const {
    auto* term = static_cast<TERMINAL*>(term_);
    if (*lib_.cur_term != term) lib_.set_curterm(term);
}

std::string TerminfoEntry::string(const char* capability) const {
    select();
    const char* s = lib_.tigetstr(capability);
    // The library gives null for an absent capability and -1 cast to a pointer for a name that is
    // no string capability; both become "".
    if (s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1) return {};
    return stripPadding(s);
}

int TerminfoEntry::number(const char* capability) const {
    select();
    int n = lib_.tigetnum(capability);
    // Absent (-1) and not a number (-2) are one answer to callers.
    return n < 0 ? -1 : n;
}

bool TerminfoEntry::flag(const char* capability) const {
    select();
    // A name that is no flag gives -1, which must not count as true.
    return lib_.tigetflag(capability) > 0;
}

// rep takes the character and the count; what follows the character in its
// output repeats whatever character came last. Null when rep is not of that form.
TerminalCodes::Param TerminfoEntry::repeatTail() const {
    const std::string rep = string("rep");
    if (rep.empty()) return nullptr;
    // Asks for one character more than the tail repeats, then cuts the first off. Where rep prints
    // the character and "\x1b[nb", a count of 7 asks for 8 and leaves "\x1b[7b".
    auto tail = [this, rep](char ch, int count) -> std::optional<std::string> {
        select();
        const char* s = lib_.tiparm(rep.c_str(), ch, count + 1);
        if (!s || *s != ch) return std::nullopt;
        return stripPadding(s + 1);
    };
    // Two letters at three sizes of count must give the same tail, not empty and free of both
    // letters. A terminal that repeats by printing the character again fails here, since its tail
    // would hold the letter itself.
    for (int count : {1, 7, 300}) {
        auto a = tail('A', count), b = tail('Q', count);
        if (!a || !b || *a != *b || a->empty() || a->find_first_of("AQ") != std::string::npos)
            return nullptr;
    }
    // Any letter would do now that the tail is known not to depend on it.
    return [tail](int count) { return tail('A', count).value_or(std::string()); };
}

namespace {

// What a capability gave for the last arguments of each of a few hundred
// kinds. The screen writer prices every move and colour it might use, often
// the same ones again; the library works each out afresh from the
// capability's program. A capability that keeps variables from one use to
// the next is not remembered.
class ParamMemo {
  public:
    explicit ParamMemo(const std::string& cap)
        : usable_(cap.find("%P") == std::string::npos && cap.find("%g") == std::string::npos) {}

    template <typename Make>
    std::string get(int a, int b, const Make& make) {
        if (!usable_) return make();
        if (slots_.empty()) slots_.resize(kSlots);
        // Each pair of arguments has one slot, and a newcomer replaces what was there: (2, 10)
        // gives 132 % 128 = 4, the slot that (0, 4) also uses. Unsigned arithmetic keeps negative
        // arguments within the table.
        Slot& slot = slots_[std::size_t(unsigned(a) * 61U + unsigned(b)) % kSlots];
        if (!slot.used || slot.a != a || slot.b != b) slot = {true, a, b, make()};
        return slot.text;
    }

  private:
    struct Slot {
        bool used = false;
        int a = 0, b = 0;
        std::string text;
    };
    static constexpr std::size_t kSlots = 128;
    bool usable_;
    std::vector<Slot> slots_;  // made at the first use
};

}  // namespace

TerminalCodes TerminfoEntry::codes() const {
    TerminalCodes c;
    auto withParams = [this](const std::string& cap) {
        // Shared, because the function made here is copied into others and the copies should fill
        // one memo.
        auto memo = std::make_shared<ParamMemo>(cap);
        return [this, cap, memo](int a, int b) {
            return memo->get(a, b, [&] {
                select();
                const char* s = lib_.tiparm(cap.c_str(), a, b);
                return s ? stripPadding(s) : std::string();
            });
        };
    };
    auto oneParam = [this, &withParams](const char* name) -> TerminalCodes::Param {
        std::string cap = string(name);
        if (cap.empty()) return nullptr;
        auto f = withParams(cap);
        // The second argument is a filler that a capability with one parameter does not read.
        return [f](int n) { return f(n, 0); };
    };
    const std::string cup = string("cup");
    if (!cup.empty()) {
        auto move = withParams(cup);
        // The cup capability takes the row first, hence the swap.
        c.moveTo = [move](int x, int y) { return move(y, x); };
    }
    c.column = oneParam("hpa");
    c.row = oneParam("vpa");
    c.right = oneParam("cuf");
    c.left = oneParam("cub");
    c.down = oneParam("cud");
    c.up = oneParam("cuu");
    c.right1 = string("cuf1");
    c.left1 = string("cub1");
    c.down1 = string("cud1");
    c.up1 = string("cuu1");
    c.carriageReturn = string("cr");
    c.repeatLast = repeatTail();
    c.eraseChars = oneParam("ech");
    c.eraseLine = string("el");
    c.eraseKeepsColor = flag("bce");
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
            // Only the low three bits change order; the bright bit is carried over, so 9 becomes
            // pcToAnsiColor(1) + 8.
            return ansiOrder ? ansi : pcToAnsiColor(ansi & 7) + (ansi & 8);  // an involution
        };
        auto fg = withParams(setaf), bg = withParams(setab);
        c.setForeground = [fg, order](int colour) { return fg(order(colour), 0); };
        c.setBackground = [bg, order](int colour) { return bg(order(colour), 0); };
        // Stays 0 unless both colour strings exist, so chooseScreenMode() then picks Mono whatever
        // number the entry claims.
        c.colors = std::max(0, number("colors"));
    }
    c.reset = string("sgr0");
    c.bold = string("bold");
    c.reverse = string("rev");
    c.underline = string("smul");
    c.dim = string("dim");
    c.hideCursor = string("civis");
    c.showCursor = string("cnorm");
    c.acsOn = string("smacs");
    c.acsOff = string("rmacs");
    c.acsChars = string("acsc");
    // With xenl the cursor waits at the margin after the last column instead of wrapping at once,
    // so the corner can be written without a scroll.
    c.lastCellScrolls = flag("am") && !flag("xenl");
    // No capability tells; the console is the one whose bold is known to brighten.
    c.boldIsBright = name_ == "linux" || name_.starts_with("linux-");
    return c;
}

}  // namespace platform
