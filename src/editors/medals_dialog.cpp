/*
 * Shows the medals as check boxes beside a radio cluster for the crescent grade, with FillMedals
 * making the transfer record from the pilot and StoreMedals writing it back.
 */
#include "editors/medals_dialog.h"

#include "commands/ids.h"
#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/transfer_records.h"
#include "framework/cluster.h"
#include "pilot/code_tables.h"

using namespace framework;
using namespace commands;
using namespace pilot;

namespace editors {

std::unique_ptr<TDialog> MakeMedalsDialog() {
    auto d = MakeEditorDialog(TRect(12, 4, 67, 18), "Medals", hcEditMedals);
    // Box i stands for bit i of the medals word, the bit the field table also uses, so the order
    // of kMedalNames must match the record's.
    auto* medals =
        d->insert(std::make_unique<TCheckBoxes>(TRect(4, 3, 29, 10), ItemTexts(kMedalNames)));
    InsertLabel(*d, TRect(3, 2, 24, 3), "Tour of Duty ~M~edals:", medals);
    auto* crescent = d->insert(
        std::make_unique<TRadioButtons>(TRect(31, 3, 52, 10), ItemTexts(kKalidorCrescentTexts)));
    InsertLabel(*d, TRect(30, 2, 48, 3), "~K~alidor Crescent:", crescent);
    InsertOkCancel(*d, TRect(16, 11, 28, 13), TRect(28, 11, 40, 13));
    d->selectNext(false);
    return d;
}

void EditMedals(TProgram& app, TPilotState& state) {
    RunEditor<TMedalsData>(app, state, {FillMedals, MakeMedalsDialog, StoreMedals});
}

}  // namespace editors
