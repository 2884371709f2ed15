// The pilot in memory with the name of its file and the two flags that
// describe it. The application owns the one instance.
#pragma once
#include <optional>
#include <string>

#include "pilot/pilot_record.h"
#include "platform/host_files.h"

namespace pilot {

struct TPilotState {
    TPilotRecord pilot{};
    std::string pilotFileName;
    bool pilotLoaded = false;  // read from a file that passed the size check
    bool pilotSaved = true;    // no edits since it was last read or written
    // What the file held when it was last read or written, so that a save can
    // tell that another program wrote it meanwhile; onDiskPath is that file
    // ("" when none was read or written).
    TPilotRecord onDisk{};
    std::string onDiskPath;
    // The file's permission bits then, which a recovery copy takes.
    std::optional<unsigned> onDiskMode;
    // The calls the pilot's file is read and written with (a test's faults).
    const platform::FileSystem* files = &platform::hostFileSystem();
};

}  // namespace pilot
