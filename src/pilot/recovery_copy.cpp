#include "pilot/recovery_copy.h"

#include <algorithm>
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

std::string ending(int number) {
    std::string text(kSuffix);
    if (number > 0) text += "." + std::to_string(number);
    return text;
}

// How long a name the folder of path takes.
std::size_t longestNameBeside(const std::string& path) {
    const std::string dir = PathPart(path, PathPartKind::Directory);
    return longestNameIn(dir.empty() ? "." : dir).value_or(kLongestName);
}

// name cut to at most room bytes, never inside a UTF-8 character.
std::string_view cutToWholeCharacters(std::string_view name, std::size_t room) {
    if (name.size() <= room) return name;
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// The stem of a copy of the file named name: all of it, or its start where
// the name with the ending would be too long.
std::string_view copyStem(std::string_view name, std::string_view end, std::size_t longest) {
    const std::size_t room = longest > end.size() ? longest - end.size() : 0;
    return cutToWholeCharacters(name, room);
}

std::string recoveryName(const std::string& base, int number, std::size_t longest) {
    const std::string end = ending(number);
    const std::string name = NamePart(base) + PathPart(base, PathPartKind::Extension);
    return PathPart(base, PathPartKind::Directory) + std::string(copyStem(name, end, longest)) +
           end;
}

// True when entry is the name of a copy of the file named name.
bool isRecoveryName(std::string_view entry, std::string_view name, std::size_t longest) {
    const std::size_t at = entry.rfind(kSuffix);
    if (at == std::string_view::npos) return false;
    const std::string_view end = entry.substr(at);
    if (end.size() > kSuffix.size()) {
        const std::string_view digits = end.substr(kSuffix.size());
        int n = 0;
        if (digits.size() < 2 || digits[0] != '.' || digits[1] == '0') return false;
        const auto [stop, error] = std::from_chars(digits.data() + 1, end.data() + end.size(), n);
        if (error != std::errc{} || stop != end.data() + end.size() || n > kMaxRecoveryNumber)
            return false;
    }
    return entry.substr(0, at) == copyStem(name, end, longest);
}

// The copy takes the first free name; one taken between the look and the
// write (another program's file) is left alone and the next number is tried.
RecoveryOutcome writeCopy(const std::string& base, const TPilotRecord& record, FileMode mode,
                          const FileSystem& fs) {
    RecoveryOutcome out;
    const std::size_t longest = longestNameBeside(base);
    for (int n = 0; n <= kMaxRecoveryNumber; ++n) {
        std::string name = recoveryName(base, n, longest);
        if (pathExists(name)) continue;
        const IoStatus status = writeNewFile(name, record.bytes(), mode, fs);
        if (status.error == EEXIST) continue;
        out.kept = status.ok();
        out.path = std::move(name);
        out.reason = status.reason;
        return out;
    }
    out.reason = "every name up to " +
                 ShownFileName(recoveryName(base, kMaxRecoveryNumber, longest)) + " is taken";
    return out;
}

// The newest copy of the file named name in dir written after since.
void newestIn(const std::string& dir, const std::string& name, FileTime since,
              std::optional<KeptEdits>& newest) {
    const std::size_t longest = longestNameBeside(dir + "/");
    for (const DirEntry& e : hostDirectoryReader().list(dir.empty() ? "." : dir).entries) {
        if (e.isDirectory || !isRecoveryName(e.name, name, longest)) continue;
        std::string path = dir.empty() ? e.name : joinPath(dir, e.name);
        const auto when = modifiedAt(path);
        if (when && *when > since && (!newest || *when > newest->when))
            newest = KeptEdits{std::move(path), *when};
    }
}

}  // namespace

std::optional<std::string> FreeRecoveryName(const std::string& base) {
    const std::size_t longest = longestNameBeside(base);
    for (int n = 0; n <= kMaxRecoveryNumber; ++n)
        if (std::string name = recoveryName(base, n, longest); !pathExists(name)) return name;
    return std::nullopt;
}

RecoveryOutcome KeepRecoveryCopy(const std::string& pilotPath, std::optional<FileMode> pilotMode,
                                 const TPilotRecord& record,
                                 const std::vector<std::string>& stateDirs, const FileSystem& fs) {
    // The edits are read by whoever could read the pilot when it was loaded;
    // without that the copy is the user's alone. A record is never a program.
    // A pilot gone meanwhile was perhaps removed to hide it: the user's alone.
    FileMode mode = pilotMode.value_or(0600) & 0666;
    if (!permissionBits(pilotPath)) mode &= 0600;
    RecoveryOutcome beside = writeCopy(pilotPath, record, mode, fs);
    if (beside.kept || stateDirs.empty()) return beside;
    std::string reasons = "beside it, " + beside.reason;
    for (const std::string& stateDir : stateDirs) {
        RecoveryOutcome kept;
        if (IoStatus made = makePrivateDirectories(stateDir); !made.ok())
            kept.reason = made.reason;
        else
            kept = writeCopy(joinPath(stateDir, ShownFileName(pilotPath)), record, mode & 0600, fs);
        if (kept.kept) return kept;
        reasons += "; in " + stateDir + ", " + kept.reason;
    }
    return RecoveryOutcome{false, "", reasons};
}

std::optional<KeptEdits> NewerRecoveryCopy(const std::string& pilotPath,
                                           const std::vector<std::string>& stateDirs) {
    const auto pilotTime = modifiedAt(pilotPath);
    if (!pilotTime) return std::nullopt;
    const std::string name = ShownFileName(pilotPath);
    std::optional<KeptEdits> newest;
    newestIn(PathPart(pilotPath, PathPartKind::Directory), name, *pilotTime, newest);
    for (const std::string& dir : stateDirs) newestIn(dir, name, *pilotTime, newest);
    return newest;
}

std::string KeptEditsMessage(const std::string& pilotPath, const KeptEdits& kept) {
    const bool beside = PathPart(kept.path, PathPartKind::Directory) ==
                        PathPart(pilotPath, PathPartKind::Directory);
    return "Unsaved edits of " + ShownFileName(pilotPath) + " from " + localMinute(kept.when) +
           " were kept in " + (beside ? ShownFileName(kept.path) : kept.path) + ".";
}

}  // namespace pilot
