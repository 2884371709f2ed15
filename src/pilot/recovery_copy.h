// The copy of unsaved edits that is kept when the program must end without
// asking (a hangup, a termination, the terminal gone): NAME.save beside the
// pilot file, NAME.save.1, NAME.save.2 ... when that name is taken, and in
// the state folder when the pilot's folder takes no new file. The pilot
// file itself is never touched.
#pragma once
#include <optional>
#include <string>

#include "pilot/pilot_record.h"
#include "platform/file_status.h"
#include "platform/host_files.h"

namespace pilot {

// Numbers beyond this are not tried: the folder is full of old copies.
inline constexpr int kMaxRecoveryNumber = 999;

// base + ".save", else base + ".save.N" with the smallest N free; nothing when
// every name up to kMaxRecoveryNumber is taken.
std::optional<std::string> FreeRecoveryName(const std::string& base);

struct RecoveryOutcome {
    bool kept = false;
    std::string path;    // the copy written
    std::string reason;  // why none could be written
};

// Writes record beside pilotPath (the pilot file's name as it was loaded),
// else in stateDir (made when missing; "" none), as a new file that appears
// complete or not at all and never replaces an existing one: a name taken
// while the copy is written sends it to the next number. The copy has the
// pilot file's permission bits, in stateDir at most 0600 (0600 when the
// pilot file is gone).
RecoveryOutcome KeepRecoveryCopy(const std::string& pilotPath, const TPilotRecord& record,
                                 const std::string& stateDir,
                                 const platform::FileSystem& fs = platform::hostFileSystem());

struct KeptEdits {
    std::string path;  // the copy
    platform::FileTime when;
};

// The newest recovery copy beside the pilot file that was written after the
// pilot file itself, if any.
std::optional<KeptEdits> NewerRecoveryCopy(const std::string& pilotPath);

// "Unsaved edits of ROOKIE.PLT from 2026-12-23 22:40 were kept in ROOKIE.PLT.save."
std::string KeptEditsMessage(const std::string& pilotPath, const KeptEdits& kept);

}  // namespace pilot
