#include "pilot/recovery_copy.h"

#include <cerrno>
#include <charconv>

#include "pilot/path_utils.h"
#include "pilot/pilot_file.h"
#include "platform/directory.h"
#include "platform/state_directory.h"

using namespace platform;

namespace pilot {

namespace {

constexpr std::string_view kSuffix = ".save";

// True when name is copyName + ".save" or + ".save.N".
bool isRecoveryName(std::string_view name, std::string_view copyName) {
    if (!name.starts_with(copyName)) return false;
    name.remove_prefix(copyName.size());
    if (!name.starts_with(kSuffix)) return false;
    name.remove_prefix(kSuffix.size());
    if (name.empty()) return true;
    if (name.size() < 2 || name[0] != '.' || name[1] == '0') return false;
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    return error == std::errc{} && end == name.data() + name.size() && n <= kMaxRecoveryNumber;
}

std::string recoveryName(const std::string& base, int number) {
    std::string name = base + std::string(kSuffix);
    if (number > 0) name += "." + std::to_string(number);
    return name;
}

// The copy takes the first free name; one taken between the look and the
// write (another program's file) is left alone and the next number is tried.
RecoveryOutcome writeCopy(const std::string& base, const TPilotRecord& record, mode_t mode,
                          const FileSystem& fs) {
    RecoveryOutcome out;
    for (int n = 0; n <= kMaxRecoveryNumber; ++n) {
        std::string name = recoveryName(base, n);
        if (pathExists(name)) continue;
        const IoStatus status = writeNewFile(name, record.bytes(), mode, fs);
        if (status.error == EEXIST) continue;
        out.kept = status.ok();
        out.path = std::move(name);
        out.reason = status.reason;
        return out;
    }
    out.reason =
        "every name up to " + ShownFileName(recoveryName(base, kMaxRecoveryNumber)) + " is taken";
    return out;
}

}  // namespace

std::optional<std::string> FreeRecoveryName(const std::string& base) {
    for (int n = 0; n <= kMaxRecoveryNumber; ++n)
        if (std::string name = recoveryName(base, n); !pathExists(name)) return name;
    return std::nullopt;
}

RecoveryOutcome KeepRecoveryCopy(const std::string& pilotPath, const TPilotRecord& record,
                                 const std::string& stateDir, const FileSystem& fs) {
    // The edits are read by whoever may read the pilot; a pilot gone meanwhile
    // leaves no one to go by, so the copy is the user's alone.
    const mode_t pilotMode = permissionBits(pilotPath).value_or(0600);
    RecoveryOutcome beside = writeCopy(pilotPath, record, pilotMode, fs);
    if (beside.kept || stateDir.empty()) return beside;
    RecoveryOutcome kept;
    if (IoStatus made = makePrivateDirectories(stateDir); !made.ok())
        kept.reason = made.reason;
    else
        kept = writeCopy(stateDir + "/" + ShownFileName(pilotPath), record, pilotMode & 0600, fs);
    if (!kept.kept)
        kept.reason = "beside it, " + beside.reason + "; in " + stateDir + ", " + kept.reason;
    return kept;
}

std::optional<KeptEdits> NewerRecoveryCopy(const std::string& pilotPath) {
    const auto pilotTime = modifiedAt(pilotPath);
    if (!pilotTime) return std::nullopt;
    const std::string dir = DirWithoutDrive(pilotPath);
    const std::string copyName = ShownFileName(pilotPath);
    std::optional<KeptEdits> newest;
    for (const DirEntry& e : hostDirectoryReader().list(dir.empty() ? "." : dir).entries) {
        if (e.isDirectory || !isRecoveryName(e.name, copyName)) continue;
        std::string path = PathPart(pilotPath, PathPartKind::Directory) + e.name;
        const auto when = modifiedAt(path);
        if (when && *when > *pilotTime && (!newest || *when > newest->when))
            newest = KeptEdits{std::move(path), *when};
    }
    return newest;
}

std::string KeptEditsMessage(const std::string& pilotPath, const KeptEdits& kept) {
    return "Unsaved edits of " + ShownFileName(pilotPath) + " from " + localMinute(kept.when) +
           " were kept in " + ShownFileName(kept.path) + ".";
}

}  // namespace pilot
