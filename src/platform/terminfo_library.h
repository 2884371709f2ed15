// The terminfo functions of the curses library, opened when the first
// terminal is described: the commands that never open the screen start
// without loading it.
#pragma once
#include <string>

#include <term.h>

namespace platform {

struct TerminfoLibrary {
    decltype(&::setupterm) setupterm;
    decltype(&::set_curterm) set_curterm;
    decltype(&::del_curterm) del_curterm;
    decltype(&::tigetstr) tigetstr;
    decltype(&::tigetnum) tigetnum;
    decltype(&::tigetflag) tigetflag;
    decltype(&::tiparm) tiparm;
    TERMINAL** cur_term;
};

// The library, open for the rest of the process; null, with the reason in
// error, when no curses library on the host has these functions.
const TerminfoLibrary* terminfoLibrary(std::string& error);

}  // namespace platform
