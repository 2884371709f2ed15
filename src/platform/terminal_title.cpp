#include "platform/terminal_title.h"

#include <array>

#include "platform/cp437.h"
#include "platform/terminfo_entry.h"

namespace platform {
namespace {

// Terminals known to keep the user's title on a stack and give it back
// (CSI 22 t and 23 t); elsewhere a title set would outlive the program.
constexpr std::array<std::string_view, 11> kRestoringFamilies = {
    "xterm",   "tmux",      "kitty",  "vte",     "gnome", "foot",
    "wezterm", "alacritty", "mintty", "contour", "iterm"};

bool givesTitleBack(std::string_view term, bool insideTmux) {
    for (std::string_view family : kRestoringFamilies)
        if (term.starts_with(family)) return true;
    // tmux may say screen; GNU screen itself keeps no title stack.
    return insideTmux && term.starts_with("screen");
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

}  // namespace

TitleCodes titleCodes(std::string_view term, std::string_view titleStart, std::string_view titleEnd,
                      bool linuxConsole, bool insideTmux) {
    if (linuxConsole || !givesTitleBack(term, insideTmux)) return {};
    // A title line with parameters is a status line at a column, not a title.
    const bool titleLine =
        !titleStart.empty() && !titleEnd.empty() && titleStart.find('%') == std::string_view::npos;
    TitleCodes c{"\x1b[22;0t", "\x1b[23;0t", "\x1b]2;", "\x07"};
    if (titleLine) {
        c.start = titleStart;
        c.end = titleEnd;
    }
    return c;
}

TitleCodes titleCodes(const TerminfoEntry& entry, bool linuxConsole, bool insideTmux) {
    return titleCodes(entry.name(), entry.string("tsl"), entry.string("fsl"), linuxConsole,
                      insideTmux);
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
