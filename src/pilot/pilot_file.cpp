/*
 * Moves whole pilot records between disk and memory and turns the outcomes into message texts.
 * Both loads share one routine that differs only in the access it asks for, and the caller's
 * record is filled only after the open, the size and the read have each passed. A save replaces
 * the file outright or only over the bytes it was read as; the stepped save does the latter as
 * begin, flush and finish, in that order on one pending object. Outcomes carry path and reason,
 * from which the message functions build their texts.
 */
#include "pilot/pilot_file.h"

#include <algorithm>
#include <cerrno>

#include "pilot/path_utils.h"

using namespace platform;

namespace pilot {

namespace {

enum class Access { ReadWrite, ReadOnly };

LoadOutcome load(const std::string& name, TPilotRecord& into, Access access,
                 const platform::FileSystem& fs) {
    LoadOutcome out;
    const bool forUpdate = access == Access::ReadWrite;
    // A name that opens as typed is the entry itself: no folder is searched.
    auto got = platform::readIfSized(name, kPilotRecordSize, forUpdate, fs);
    out.path = got.opened.ok() ? platform::storedName(name) : name;
    if (!got.opened.ok()) {
        // The path is set before the existence test, so a NotFound outcome still names the file
        // that was looked for.
        out.path = platform::resolveCaseInsensitive(name);
        if (!FileExists(name)) return out;
        got = platform::readIfSized(out.path, kPilotRecordSize, forUpdate, fs);
    }
    // The reason is that of the failed open. readOnly takes a further look at the file, for
    // reading only, and stays false for a folder (EISDIR), which cannot be a pilot file however it
    // is opened.
    if (!got.opened.ok()) {
        out.status = LoadStatus::CannotOpen;
        out.reason = got.opened.status.reason;
        // A read-only file system, an installed sample: say how to go on.
        out.readOnly = forUpdate && got.opened.status.error != EISDIR &&
                       platform::fileSizeForReading(out.path, fs).ok();
        return out;
    }
    // The size is judged before the read result, so a file of 1705 bytes ends as WrongSize and
    // got.read is not looked at.
    if (got.opened.size != static_cast<std::int64_t>(kPilotRecordSize)) {
        out.status = LoadStatus::WrongSize;
        return out;
    }
    // Read into scratch first: a read that fails half way leaves into as it was.
    if (!got.read.ok()) {
        out.status = LoadStatus::ReadFailed;
        out.reason = got.read.status.reason;
        return out;
    }
    std::copy(got.read.bytes.begin(), got.read.bytes.end(), into.bytes().begin());
    out.status = LoadStatus::Loaded;
    return out;
}

}  // namespace

LoadOutcome loadPilotFile(const std::string& name, TPilotRecord& into,
                          const platform::FileSystem& fs) {
    return load(name, into, Access::ReadWrite, fs);
}

LoadOutcome readPilotFile(const std::string& name, TPilotRecord& into,
                          const platform::FileSystem& fs) {
    return load(name, into, Access::ReadOnly, fs);
}

namespace {

// With readAs null the file is replaced whatever it holds; otherwise only while it still holds
// those bytes. A mismatch comes back as kChangedMeanwhile, which sets changed, so callers can tell
// it from an I/O failure.
SaveOutcome save(const std::string& name, const TPilotRecord& record, const TPilotRecord* readAs,
                 const platform::FileSystem& fs, platform::FolderSyncs* later = nullptr) {
    SaveOutcome out;
    out.path = platform::resolveCaseInsensitive(name);
    const auto status =
        readAs ? platform::writeFileAtomicOver(out.path, record.bytes(), readAs->bytes(), fs, later)
               : platform::writeFileAtomic(out.path, record.bytes(), fs, later);
    out.saved = status.ok();
    out.changed = status.error == platform::kChangedMeanwhile;
    out.reason = status.reason;
    return out;
}

}  // namespace

SaveOutcome savePilotFile(const std::string& name, const TPilotRecord& record,
                          const platform::FileSystem& fs) {
    return save(name, record, nullptr, fs);
}

SaveOutcome savePilotFileOver(const std::string& name, const TPilotRecord& record,
                              const TPilotRecord& readAs, const platform::FileSystem& fs,
                              platform::FolderSyncs* later) {
    return save(name, record, &readAs, fs, later);
}

PendingSave beginSavePilotFileOver(const std::string& name, const TPilotRecord& record,
                                   const TPilotRecord& readAs, const platform::FileSystem& fs) {
    // Resolved once and kept in the pending save, so finishSavePilotFile reports the same path
    // that the replacement was begun with.
    std::string path = platform::resolveCaseInsensitive(name);
    auto replace = platform::beginReplaceOver(path, record.bytes(), readAs.bytes(), fs);
    // path may be moved only now that beginReplaceOver has used it.
    return {std::move(path), std::move(replace)};
}

// A failure here is told by finishSavePilotFile.
void flushSavePilotFile(PendingSave& pending) {
    static_cast<void>(platform::flushReplace(pending.replace));
}

SaveOutcome finishSavePilotFile(PendingSave& pending, platform::FolderSyncs* later) {
    SaveOutcome out;
    out.path = pending.path;
    const auto status = platform::finishReplace(pending.replace, later);
    out.saved = status.ok();
    out.changed = status.error == platform::kChangedMeanwhile;
    out.reason = status.reason;
    return out;
}

std::string ChangedMeanwhileQuestion(const std::string& path) {
    return ShownFileName(path) +
           " was changed by another program since it was opened. Save over it?";
}

std::string ShownFileName(const std::string& path) {
    // NamePart leaves the extension off, so it is put back: "/pilots/ROOKIE.PLT" gives "ROOKIE"
    // and ".PLT".
    return NamePart(path) + PathPart(path, PathPartKind::Extension);
}

std::string WrongSizeMessage() {
    return "This file doesn't look like a pilot file.";
}

std::string CannotOpenMessage(const std::string& path, const std::string& reason) {
    return "Cannot open " + ShownFileName(path) + ": " + reason + ".";
}

std::string ReadOnlyMessage(const std::string& path, const std::string& reason) {
    return "Cannot open " + ShownFileName(path) + " for writing (" + reason +
           "): copy it to a folder you may write.";
}

std::string ReadFailedMessage(const std::string& path, const std::string& reason) {
    return "Cannot read " + ShownFileName(path) + ": " + reason + ".";
}

std::string CannotSaveMessage(const std::string& path, const std::string& reason) {
    return "Cannot save " + ShownFileName(path) + ": " + reason + ".";
}

std::optional<std::string> LoadMessage(const LoadOutcome& outcome) {
    switch (outcome.status) {
        case LoadStatus::WrongSize:
            return WrongSizeMessage();
        case LoadStatus::CannotOpen:
            if (outcome.readOnly) return ReadOnlyMessage(outcome.path, outcome.reason);
            return CannotOpenMessage(outcome.path, outcome.reason);
        case LoadStatus::ReadFailed:
            return ReadFailedMessage(outcome.path, outcome.reason);
        case LoadStatus::NotFound:
        case LoadStatus::Loaded:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> SaveMessage(const SaveOutcome& outcome) {
    // A changed outcome is not saved either, so it gets the "Cannot save" text too; to ask
    // ChangedMeanwhileQuestion instead, test changed before calling this.
    if (outcome.saved) return std::nullopt;
    return CannotSaveMessage(outcome.path, outcome.reason);
}

}  // namespace pilot
