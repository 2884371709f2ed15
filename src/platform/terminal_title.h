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

// The title codes of a terminal whose terminfo entry (a title line without
// parameters, or the XT flag) or name says that it takes a title; none on the
// Linux console, whatever the entry.
TitleCodes titleCodes(std::string_view term, std::string_view titleStart, std::string_view titleEnd,
                      bool xtFlag, bool linuxConsole);
TitleCodes titleCodes(const TerminfoEntry& entry, bool linuxConsole);

// The text as a title may carry it: no control characters (which would end
// the title and reach the terminal as commands), '?' for bytes that are not
// UTF-8, and for everything beyond ASCII where the terminal is not UTF-8.
std::string titleText(std::string_view utf8, bool utf8Terminal);

}  // namespace platform
