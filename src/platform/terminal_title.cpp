#include "platform/terminal_title.h"

#include <array>

#include "platform/cp437.h"
#include "platform/terminfo_entry.h"

namespace platform {
namespace {

// Terminals that take a title from the xterm control sequences.
constexpr std::array<std::string_view, 7> kTitleFamilies = {"xterm", "tmux",  "screen", "kitty",
                                                            "vte",   "gnome", "rxvt"};

bool inTitleFamily(std::string_view term) {
    for (std::string_view family : kTitleFamilies)
        if (term.starts_with(family)) return true;
    return false;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

}  // namespace

TitleCodes titleCodes(std::string_view term, std::string_view titleStart, std::string_view titleEnd,
                      bool xtFlag, bool linuxConsole) {
    if (linuxConsole || term.starts_with("linux")) return {};
    // A title line with parameters is a status line at a column, not a title.
    const bool titleLine =
        !titleStart.empty() && !titleEnd.empty() && titleStart.find('%') == std::string_view::npos;
    if (!titleLine && !xtFlag && !inTitleFamily(term)) return {};
    TitleCodes c{"\x1b[22;0t", "\x1b[23;0t", "\x1b]2;", "\x07"};
    if (titleLine) {
        c.start = titleStart;
        c.end = titleEnd;
    }
    return c;
}

TitleCodes titleCodes(const TerminfoEntry& entry, bool linuxConsole) {
    return titleCodes(entry.name(), entry.string("tsl"), entry.string("fsl"), entry.flag("XT"),
                      linuxConsole);
}

std::string titleText(std::string_view utf8, bool utf8Terminal) {
    std::string out;
    while (!utf8.empty()) {
        const Utf8Step step = decodeUtf8(utf8);
        const std::size_t length = step.length ? step.length : utf8.size();
        if (step.status != Utf8Step::Status::Char || (!utf8Terminal && step.cp >= 0x80))
            out.push_back('?');
        else if (!isControl(step.cp))
            out.append(utf8.substr(0, length));
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace platform
