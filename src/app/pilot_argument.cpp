/*
 * Turns a name from the command line into a loaded record or a one-line error. The file is tried
 * under the name given, then at most once more with ".PLT", and the status of the last try decides
 * the result.
 */
#include "app/pilot_argument.h"

#include "pilot/path_utils.h"
#include "pilot/pilot_file.h"
#include "platform/shell_quote.h"

using namespace pilot;

namespace app {

TPilotArgument LoadPilotArgument(const std::string& name, TPilotAccess access) {
    TPilotArgument a;
    if (name.empty()) {
        a.error = "no pilot file named";
        return a;
    }
    auto load = [&](const std::string& file) {
        return access == TPilotAccess::Read ? readPilotFile(file, a.pilot)
                                            : loadPilotFile(file, a.pilot);
    };
    // The name as given first; without it, the name with ".PLT".
    LoadOutcome loaded = load(name);
    // Only a missing file leads to the second try; one that is there but has the wrong size or
    // cannot be read keeps its own error.
    if (loaded.status == LoadStatus::NotFound && FileExists(name + ".PLT"))
        loaded = load(name + ".PLT");
    // Without a path from the loader, the name as given stands in.
    a.path = loaded.path.empty() ? name : loaded.path;
    switch (loaded.status) {
        case LoadStatus::Loaded:
            a.loaded = true;
            break;
        case LoadStatus::NotFound:
            // Quotes the name as given, even when the ".PLT" form was tried too.
            a.error = platform::shellQuoted(name) + ": No such file or directory";
            break;
        case LoadStatus::WrongSize:
            a.error = platform::shellQuoted(a.path) + ": not a pilot file (it is not " +
                      std::to_string(kPilotRecordSize) + " bytes long)";
            break;
        case LoadStatus::CannotOpen:
            a.error = "cannot open " + platform::shellQuoted(a.path) + ": " + loaded.reason;
            break;
        case LoadStatus::ReadFailed:
            a.error = "cannot read " + platform::shellQuoted(a.path) + ": " + loaded.reason;
            break;
    }
    return a;
}

}  // namespace app
