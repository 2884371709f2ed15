// The window title of a terminal: whether it takes one, the bytes that set
// it, and those that keep the user's own title and give it back.
#pragma once
#include <string>
#include <string_view>

namespace platform {

class TerminfoEntry;

struct TitleCodes {
    std::string save, restore;  // the user's title onto the terminal's stack, and back
    std::string start, end;     // around the text of a new title
    bool usable() const { return !start.empty(); }
};

// The title codes of a terminal known by its name to give the user's title
// back at the end (xterm, tmux, kitty, VTE, foot, WezTerm and the like; tmux
// also where it calls itself screen), with the entry's title line where it has
// one without parameters; none elsewhere, and none on the Linux console,
// whatever the name says.
TitleCodes titleCodes(std::string_view term, std::string_view titleStart, std::string_view titleEnd,
                      bool linuxConsole, bool insideTmux);
TitleCodes titleCodes(const TerminfoEntry& entry, bool linuxConsole, bool insideTmux);

// The text as a title may carry it: no control characters (which would end
// the title and reach the terminal as commands), '?' for bytes that are not
// UTF-8, and for everything beyond ASCII where the terminal is not UTF-8.
std::string titleText(std::string_view utf8, bool utf8Terminal);

}  // namespace platform
