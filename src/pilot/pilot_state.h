// The pilot in memory with the name of its file and the two flags that
// describe it. The application owns the one instance.
#pragma once
#include <string>

#include "pilot/pilot_record.h"

namespace pilot {

struct TPilotState {
    TPilotRecord pilot{};
    std::string pilotFileName;
    bool pilotLoaded = false;  // read from a file that passed the size check
    bool pilotSaved = true;    // no edits since it was last read or written
};

}  // namespace pilot
