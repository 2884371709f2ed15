/*
 * Builds the title from the pilot state alone.
 */
#include "app/pilot_title.h"

#include "pilot/path_utils.h"

namespace app {

std::string PilotTitle(const pilot::TPilotState& state) {
    constexpr const char* kProgram = "TALVEN";
    if (!state.pilotLoaded) return kProgram;
    const std::string& path = state.pilotFileName;
    const std::string file =
        path.substr(pilot::PathPart(path, pilot::PathPartKind::Directory).size());
    // Without the parentheses the sum would belong to the "*" branch, and a saved pilot would get
    // an empty title.
    return (state.pilotSaved ? "" : "*") + file + " - " + kProgram;
}

}  // namespace app
