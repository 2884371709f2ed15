#include "app/headless_commands.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/end_between_files.h"
#include "app/pilot_argument.h"
#include "app/pilot_json.h"
#include "app/summary_cli.h"
#include "editors/record_fields.h"
#include "pilot/code_tables.h"
#include "pilot/pilot_file.h"
#include "pilot/revive.h"
#include "platform/host_files.h"
#include "platform/shell_quote.h"
#include "platform/side_by_side.h"

using namespace pilot;
using platform::QuoteWhen;
using platform::shellQuoted;

namespace app {

namespace {

using editors::TFieldKind;
using editors::TRecordField;
using editors::TRecordFields;

// A dialog's message on one line: its CR LF breaks become blanks.
std::string OneLine(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// The reports go out in large pieces; one that failed is told after the
// reports before it.
int RunSummaries(const std::vector<std::string>& pilots, TCliOutput& out) {
    constexpr std::size_t kPiece = std::size_t{64} * 1024;
    int code = 0;
    std::string pending, err;
    for (const std::string& name : pilots) {
        if (AppendSummaryCliOutput(name, out.terminal(), pending, err) != 0) {
            if (!pending.empty() && !out.write(pending)) return code;
            pending.clear();
            std::fputs(err.c_str(), stderr);
            err.clear();
            code = 1;
            continue;
        }
        if (pending.size() < kPiece) continue;
        if (!out.write(pending)) return code;
        pending.clear();
    }
    if (!pending.empty()) out.write(pending);
    return code;
}

// Each pilot is written as soon as it is read; more than one make an array.
int RunJson(const std::vector<std::string>& pilots, TCliOutput& out) {
    const TRecordFields fields;
    const TPilotJsonLayout layout(fields);
    const bool array = pilots.size() > 1;
    int code = 0;
    std::size_t written = 0;
    std::string text;
    for (const std::string& name : pilots) {
        const TPilotArgument a = LoadPilotArgument(name, TPilotAccess::Read);
        if (!a.loaded) {
            ReportError(a.error);
            code = 1;
            continue;
        }
        text.assign(!array ? "" : written == 0 ? "[\n" : ",\n");
        layout.append(text, a.pilot, a.path, array);
        ++written;
        if (!out.write(text)) return code;
    }
    if (array) out.write(written == 0 ? "[]\n" : "\n]\n");
    return code;
}

// A value as the dialogs show it: a code with its item's text.
std::string Shown(const TRecordField& field, std::int32_t value) {
    std::string text = std::to_string(value);
    if (field.kind == TFieldKind::Code && value >= 0 &&
        static_cast<std::size_t>(value) < field.codes.size())
        text += " (" + std::string(field.codes[static_cast<std::size_t>(value)]) + ")";
    // A check box is ticked by 1 alone; any other byte is shown as it is.
    if (field.kind == TFieldKind::Flag && (value == 0 || value == 1))
        text = value ? "true" : "false";
    return text;
}

struct TAssignment {
    const TRecordField* field;
    std::int32_t value;
};

// Every assignment checked before any file is read; the reasons of those refused.
std::vector<std::string> ReadAssignments(const std::vector<std::string>& given,
                                         TRecordFields& fields, std::vector<TAssignment>& out) {
    std::vector<std::string> refused;
    for (const std::string& text : given) {
        const std::size_t equals = text.find('=');
        const std::string name = text.substr(0, equals);
        const TRecordField* field = fields.find(name);
        const std::string shown = "--set " + shellQuoted(text);
        if (equals == std::string::npos)
            refused.push_back(shown + ": NAME=VALUE expected");
        else if (!field)
            refused.push_back(shown + ": no value is named " +
                              shellQuoted(name, QuoteWhen::Always));
        else if (auto v = fields.parse(*field, std::string_view(text).substr(equals + 1)); !v.value)
            refused.push_back(shown + ": " + OneLine(v.error));
        else
            out.push_back({field, *v.value});
    }
    return refused;
}

// A pilot of a --set batch: its changes and, where there are any, its save
// begun.
struct TSetPilot {
    std::string shown, told;
    std::optional<PendingSave> save;
};

// Loads and changes one pilot and begins its save; nothing when it failed.
std::optional<TSetPilot> BeginSet(const std::string& name,
                                  const std::vector<TAssignment>& assignments) {
    TPilotArgument a = LoadPilotArgument(name, TPilotAccess::ReadWrite);
    if (!a.loaded) {
        ReportError(a.error);
        return std::nullopt;
    }
    const TPilotRecord before = a.pilot;
    TSetPilot p{shellQuoted(a.path), {}, std::nullopt};
    for (const TAssignment& s : assignments) {
        const auto value = [&s](const TPilotRecord& r) {
            return s.field->held ? s.field->held(r) : s.field->get(r);
        };
        const std::int32_t old = value(a.pilot);
        s.field->set(a.pilot, s.value);
        const std::int32_t now = value(a.pilot);
        p.told += p.shown + ": " + s.field->path + ": " + Shown(*s.field, old) +
                  (now == old ? " unchanged" : " -> " + Shown(*s.field, now)) + "\n";
    }
    // A file that nothing changed is left as it is, its time and inode too.
    if (a.pilot != before) p.save.emplace(beginSavePilotFileOver(a.path, a.pilot, before));
    return p;
}

// Finishes the saves begun, in order; the changes of those saved go to `lines`.
// All their new bytes are flushed, side by side, before any takes its file's
// place: the flushes share the disk's commits, and no rename waits behind
// one. The old files are let go of side by side too.
bool FinishSets(std::vector<TSetPilot>& begun, platform::FolderSyncs& folders, std::string& lines) {
    platform::forEachSideBySide(begun.size(), [&begun](std::size_t i) {
        if (begun[i].save) flushSavePilotFile(*begun[i].save);
    });
    bool all = true;
    for (TSetPilot& p : begun) {
        if (p.save) {
            const SaveOutcome saved = finishSavePilotFile(*p.save, &folders);
            if (!saved.saved) {
                ReportError("cannot save " + p.shown + ": " + saved.reason);
                all = false;
                continue;
            }
        }
        lines += p.told;
    }
    platform::forEachSideBySide(begun.size(), [&begun](std::size_t i) { begun[i].save.reset(); });
    begun.clear();
    return all;
}

// The files are saved in batches. The new bytes of a few files are written
// before any is flushed, so one flush of the disk carries them all; each
// folder is synced once a batch, and only then are its files' changes told,
// so that what is told is on disk.
int RunSet(const TCliOptions& o, TCliOutput& out) {
    constexpr std::size_t kBegunAtOnce = 64, kBatch = 1024;
    TRecordFields fields;
    std::vector<TAssignment> assignments;
    const std::vector<std::string> refused = ReadAssignments(o.assignments, fields, assignments);
    if (!refused.empty()) {
        for (const std::string& why : refused) ReportError(why);
        return 2;
    }
    const TEndBetweenFiles guard;
    int code = 0;
    platform::FolderSyncs folders;
    std::vector<TSetPilot> begun;
    std::string lines;
    std::size_t inBatch = 0;
    const auto tell = [&] {
        if (!FinishSets(begun, folders, lines)) code = 1;
        folders.sync();
        out.write(lines);
        lines.clear();
        inBatch = 0;
    };
    for (const std::string& name : o.pilots) {
        if (guard.ending()) break;  // the saves begun are finished first
        if (auto p = BeginSet(name, assignments))
            begun.push_back(std::move(*p));
        else
            code = 1;
        ++inBatch;
        if (inBatch == kBatch) {
            tell();
            if (!out.ok()) return code;
        } else if (begun.size() == kBegunAtOnce && !FinishSets(begun, folders, lines)) {
            code = 1;
        }
    }
    tell();
    return code;
}

std::string Lower(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string StatusWord(std::uint8_t status) {
    if (status < kPilotStatusSummaryTexts.size()) return Lower(kPilotStatusSummaryTexts[status]);
    return "status " + std::to_string(status);
}

// The quick revive of the editor, saved at once.
bool ReviveOne(const std::string& name, TCliOutput& out) {
    TPilotArgument a = LoadPilotArgument(name, TPilotAccess::ReadWrite);
    if (!a.loaded) {
        ReportError(a.error);
        return false;
    }
    const std::string shown = shellQuoted(a.path);
    if (!NeedsRevive(a.pilot)) {
        out.write(shown + ": alive, left as it was\n");
        return true;
    }
    const TPilotRecord before = a.pilot;
    ReviveRecord(a.pilot);
    const SaveOutcome saved = savePilotFileOver(a.path, a.pilot, before);
    if (!saved.saved) {
        ReportError("cannot save " + shown + ": " + saved.reason);
        return false;
    }
    std::string lines = shown + ": " + StatusWord(before.status) + " -> alive\n";
    for (std::size_t t = 0; t < kTourCount; ++t)
        if (before.tourStatus[t] != a.pilot.tourStatus[t])
            lines += shown + ": tour " + std::string(kTours[t].roman) + " " +
                     Lower(kTourStatusTexts[before.tourStatus[t]]) + " -> " +
                     Lower(kTourStatusTexts[a.pilot.tourStatus[t]]) + "\n";
    out.write(lines);
    return true;
}

int RunRevive(const std::vector<std::string>& pilots, TCliOutput& out) {
    const TEndBetweenFiles guard;
    int code = 0;
    for (const std::string& name : pilots) {
        if (guard.ending()) break;
        if (!ReviveOne(name, out)) code = 1;
        if (!out.ok()) break;
    }
    return code;
}

// True when the file is a pilot file with every value as the dialogs take it.
bool CheckOne(const std::string& name, TRecordFields& fields, TCliOutput& out) {
    const TPilotArgument a = LoadPilotArgument(name, TPilotAccess::Read);
    if (!a.loaded) {
        ReportError(a.error);
        return false;
    }
    const std::string shown = shellQuoted(a.path);
    std::string lines;
    for (const TRecordField& field : fields.all()) {
        if (field.kind == TFieldKind::Label) continue;
        const std::int32_t value = field.held ? field.held(a.pilot) : field.get(a.pilot);
        if (auto why = fields.outOfRange(field, value))
            lines += shown + ": " + field.path + " = " + std::to_string(value) + ": " +
                     OneLine(*why) + "\n";
    }
    out.write(lines.empty() ? shown + ": a pilot file, every value within range\n" : lines);
    return lines.empty();
}

int RunCheck(const std::vector<std::string>& pilots, TCliOutput& out) {
    TRecordFields fields;
    int code = 0;
    for (const std::string& name : pilots) {
        if (!CheckOne(name, fields, out)) code = 1;
        if (!out.ok()) break;
    }
    return code;
}

}  // namespace

int RunHeadless(const TCliOptions& options, TCliOutput& out) {
    switch (options.command) {
        case TCliCommand::Summary:
            return RunSummaries(options.pilots, out);
        case TCliCommand::Json:
            return RunJson(options.pilots, out);
        case TCliCommand::Set:
            return RunSet(options, out);
        case TCliCommand::Revive:
            return RunRevive(options.pilots, out);
        case TCliCommand::Check:
            return RunCheck(options.pilots, out);
        default:
            return 2;
    }
}

}  // namespace app
