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
SummaryCliResult SummaryCliOutput(const std::string& path);

}  // namespace app
