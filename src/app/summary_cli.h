// The career summary without the screen, for scripts: "talven --summary
// PILOT.PLT" writes the report's lines, each ended by CR LF, to standard
// output.
#pragma once
#include <string>

namespace app {

struct SummaryCliResult {
    int code = 0;     // 0 when the report was made
    std::string out;  // the report's text, empty on failure
    std::string err;  // one line ending in "\n" on failure, empty otherwise
};

// The report of the pilot file named path (matched ignoring case; the name
// with ".PLT" added when it was given without), or the reason there is none.
// The file is only read, so it need not be writable.
//
// The report is code page 437 text, byte for byte as a file holds it. The
// pilot's name in it can hold bytes a terminal acts on: the PC glyphs of
// the control bytes ("←" is 1Bh, Esc) and bytes 80h..9Fh (C1 controls, raw
// or, after C2h, in UTF-8). For a terminal those bytes are shown as "?".
SummaryCliResult SummaryCliOutput(const std::string& path, bool toTerminal = false);
// The same, the report appended to out or the reason to err; the code.
int AppendSummaryCliOutput(const std::string& path, bool toTerminal, std::string& out,
                           std::string& err);

}  // namespace app
