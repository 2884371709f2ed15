// The copy of unsaved edits that is kept when the program must end without
// asking (a hangup, a termination, the terminal gone): NAME.save beside the
// pilot file, NAME.save.1, NAME.save.2 ... when that name is taken, and in
// the state folder when the pilot's folder takes no new file. The pilot
// file itself is never touched.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "platform/file_status.h"
#include "platform/host_files.h"

namespace pilot {

// Numbers beyond this are not tried: the folder is full of old copies.
inline constexpr int kMaxRecoveryNumber = 999;

// The longest name a folder entry may have where the folder does not say.
inline constexpr std::size_t kLongestName = 255;

// base + ".save", else base + ".save.N" with the smallest N free; nothing when
// every name up to kMaxRecoveryNumber is taken. Where base's last name with
// the ending would be longer than a name may be, the start of it is kept
// (whole characters) and the ending added.
std::optional<std::string> FreeRecoveryName(const std::string& base);

struct RecoveryOutcome {
    bool kept = false;
    std::string path;    // the copy written
    std::string reason;  // why none could be written
};

// Writes record beside pilotPath (the pilot file's name as it was loaded),
// else in the first of stateDirs that will take it (each made when missing,
// refused when another user owns it or others may write in it), as a new
// file that never replaces an existing one: a name taken while the copy is
// written sends it to the next number. The copy has pilotMode, the pilot's
// permission bits when it was loaded (0600 when not known), less the execute
// bits; at most 0600 in a state folder or when the pilot file is gone.
RecoveryOutcome KeepRecoveryCopy(const std::string& pilotPath,
                                 std::optional<platform::FileMode> pilotMode,
                                 const TPilotRecord& record,
                                 const std::vector<std::string>& stateDirs,
                                 const platform::FileSystem& fs = platform::hostFileSystem());

struct KeptEdits {
    std::string path;  // the copy
    platform::FileTime when;
};

// The newest recovery copy, beside the pilot file or in one of stateDirs,
// that was written after the pilot file itself, if any.
std::optional<KeptEdits> NewerRecoveryCopy(const std::string& pilotPath,
                                           const std::vector<std::string>& stateDirs = {});

// "Unsaved edits of ROOKIE.PLT from 2026-12-23 22:40 were kept in ROOKIE.PLT.save."
// A copy in another folder than the pilot's is named with its folder.
std::string KeptEditsMessage(const std::string& pilotPath, const KeptEdits& kept);

}  // namespace pilot
