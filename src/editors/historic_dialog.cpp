/*
 * Lays out the historic missions as four equal blocks, one per craft, and runs the result as an
 * editor on the pilot state. A block's place follows from its craft index alone, and its names and
 * number inputs come from shared tables indexed the same way. EditHistoric passes RunEditor the
 * function that fills THistoricData from the record, the builder, and the function that stores it
 * back.
 */
#include "editors/historic_dialog.h"

#include <array>
#include <string_view>

#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/historic_missions.h"
#include "editors/transfer_records.h"
#include "framework/cluster.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace pilot;

namespace editors {

namespace {

constexpr std::array<std::string_view, kHistoricCraftCount> kCraftLabels{"~X~-wing", "~Y~-wing",
                                                                         "~A~-wing", "~B~-wing"};

constexpr std::uint8_t kRowNumberColor = 0x0A;
// Two cells wide, so each "n." lands on its own mission row.
constexpr std::string_view kRowNumbers = "1.2.3.4.5.6.";

// Craft blocks stand two by two: X-wing and Y-wing on top, A-wing and B-wing below.
TPoint BlockCorner(std::size_t craft) {
    // The remainder picks the column and the quotient the row: craft 3 (B-wing) gives {2 + 38, 2 +
    // 8}, or {40, 10}. A block takes a label line and six mission rows, seven lines together, so
    // the step of 8 leaves one line free.
    return {2 + 38 * static_cast<int>(craft % 2), 2 + 8 * static_cast<int>(craft / 2)};
}

void InsertCraftBlock(TDialog& d, std::size_t craft) {
    const TPoint at = BlockCorner(craft);
    const int rows = static_cast<int>(kHistoricMissionCount);
    auto* missions = d.insert(
        std::make_unique<TCheckBoxes>(TRect(at.x + 4, at.y + 1, at.x + 26, at.y + 1 + rows),
                                      ItemTexts(kHistoricMissionNames[craft])));
    InsertLabel(d, TRect(at.x, at.y, at.x + 7, at.y + 1), kCraftLabels[craft], missions);
    for (int m = 0; m < rows; ++m) {
        const int y = at.y + 1 + m;
        // The table is flat, six inputs per craft: craft 2 with m 3 takes entry 2 * 6 + 3 = 15.
        InsertNumberInput(d, TRect(at.x + 27, y, at.x + 35, y + 1),
                          kHistoricInputs[craft * kHistoricMissionCount + std::size_t(m)]);
    }
}

}  // namespace

std::unique_ptr<TDialog> MakeHistoricDialog() {
    auto d = MakeEditorDialog(TRect(1, 1, 79, 22), "Historic Combat Mission Completes/Scores",
                              hcNoContext);
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) InsertCraftBlock(*d, c);
    InsertOkCancel(*d, TRect(52, 18, 64, 20), TRect(64, 18, 76, 20));
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        const TPoint at = BlockCorner(c);
        d->insert(std::make_unique<TAttrText>(
            TRect(at.x + 1, at.y + 1, at.x + 3, at.y + 1 + int(kHistoricMissionCount)),
            std::string(kRowNumbers), kRowNumberColor));
    }
    d->selectNext(false);
    return d;
}

void EditHistoric(TProgram& app, TPilotState& state) {
    RunEditor<THistoricData>(app, state, {FillHistoric, MakeHistoricDialog, StoreHistoric});
}

}  // namespace editors
