// Reading and writing a pilot file as one 1706-byte block, and the texts
// that report a refused or failed load or save. No user interface here: the
// caller shows the message and sets its flags from the outcome.
#pragma once
#include <optional>
#include <string>

#include "pilot/pilot_record.h"
#include "platform/host_files.h"

namespace pilot {

enum class LoadStatus {
    NotFound,    // no file of that name: nothing to report
    WrongSize,   // not 1706 bytes long
    CannotOpen,  // exists but cannot be opened as the load needs; reason says why
    ReadFailed,  // the read itself failed; reason says why
    Loaded,
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::NotFound;
    std::string reason;     // strerror text for CannotOpen and ReadFailed
    std::string path;       // the file that was looked at (the name resolved ignoring case)
    bool readOnly = false;  // CannotOpen: it can be read, only not written
};

// Fills into from the file name (matched ignoring case). into changes only
// when the status is Loaded, and then in all 1706 bytes. The file must open
// for reading and writing, as the editor saves it in place later.
LoadOutcome loadPilotFile(const std::string& name, TPilotRecord& into,
                          const platform::FileSystem& fs = platform::hostFileSystem());
// The same for a report that only reads the file: it need only be readable.
LoadOutcome readPilotFile(const std::string& name, TPilotRecord& into,
                          const platform::FileSystem& fs = platform::hostFileSystem());

struct SaveOutcome {
    bool saved = false;
    bool changed = false;  // not saved: the file no longer held what it was read as
    std::string reason;    // strerror text when not saved
    std::string path;      // the file written (the name resolved ignoring case)
};

// Replaces the file name (matched ignoring case, created when missing) with
// the record's 1706 bytes, atomically: on failure the old file is untouched.
SaveOutcome savePilotFile(const std::string& name, const TPilotRecord& record,
                          const platform::FileSystem& fs = platform::hostFileSystem());
// The same, but only over the bytes readAs: a file that another program
// changed since is left as it is (changed is set). With `later`, the sync
// of the file's folder is left to it (a batch of saves syncs each once).
SaveOutcome savePilotFileOver(const std::string& name, const TPilotRecord& record,
                              const TPilotRecord& readAs,
                              const platform::FileSystem& fs = platform::hostFileSystem(),
                              platform::FolderSyncs* later = nullptr);

// savePilotFileOver in steps, for a batch of saves (see
// platform::PendingReplace): begun, the new bytes are beside the file;
// flushed, they are on disk there; finished, they are on disk in its place,
// the folder's sync left to `later`.
struct PendingSave {
    std::string path;  // the file written (the name resolved ignoring case)
    platform::PendingReplace replace;
};
PendingSave beginSavePilotFileOver(const std::string& name, const TPilotRecord& record,
                                   const TPilotRecord& readAs,
                                   const platform::FileSystem& fs = platform::hostFileSystem());
void flushSavePilotFile(PendingSave& pending);
SaveOutcome finishSavePilotFile(PendingSave& pending, platform::FolderSyncs* later);

// The file's name as messages show it: its last path component, as stored.
std::string ShownFileName(const std::string& path);

// "This file doesn't look like a pilot file."
std::string WrongSizeMessage();
// "Cannot open NAME: REASON."
std::string CannotOpenMessage(const std::string& path, const std::string& reason);
// "Cannot open NAME for writing (REASON): copy it to a folder you may write."
std::string ReadOnlyMessage(const std::string& path, const std::string& reason);
// "Cannot read NAME: REASON."
std::string ReadFailedMessage(const std::string& path, const std::string& reason);
// "Cannot save NAME: REASON."
std::string CannotSaveMessage(const std::string& path, const std::string& reason);

// The message for an error box after a load, or nothing (loaded, or no file).
std::optional<std::string> LoadMessage(const LoadOutcome& outcome);
// "NAME was changed by another program since it was opened. Save over it?"
std::string ChangedMeanwhileQuestion(const std::string& path);

// The message for an error box after a save, or nothing when it was saved.
std::optional<std::string> SaveMessage(const SaveOutcome& outcome);

}  // namespace pilot
