/*
 * Builds the profile dialog and runs it with the skill handled apart from the rest. Status, rank
 * and points travel through TProfileData, while the skill scroll bar is set from the record and
 * read back by two extra callbacks. These reach the bar through a plain pointer that the build
 * callback sets, so building has to come before either of them runs.
 */
#include "editors/profile_dialog.h"

#include "commands/ids.h"
#include "editors/dialog_parts.h"
#include "editors/editor_run.h"
#include "editors/transfer_records.h"
#include "framework/cluster.h"
#include "pilot/code_tables.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace commands;
using namespace pilot;

namespace editors {

TProfileDialog MakeProfileDialog() {
    TProfileDialog made;
    auto d = MakeEditorDialog(TRect(8, 3, 71, 19), "General Pilot Profile", hcEditProfile);
    auto* status = d->insert(
        std::make_unique<TRadioButtons>(TRect(3, 3, 17, 6), ItemTexts(kPilotStatusTexts)));
    InsertLabel(*d, TRect(2, 2, 10, 3), "~S~tatus:", status);
    auto* rank =
        d->insert(std::make_unique<TRadioButtons>(TRect(3, 8, 23, 14), ItemTexts(kRankTexts)));
    InsertLabel(*d, TRect(2, 7, 8, 8), "~R~ank:", rank);
    auto* bar = d->insert(std::make_unique<TScrollBar>(TRect(19, 3, 60, 4)));
    bar->options = ofSelectable | ofFirstClick;
    InsertLabel(*d, TRect(18, 2, 25, 3), "Skill:", bar);
    InsertNumberInput(*d, TRect(46, 6, 58, 7), kProfileInputs[0], TRect(24, 6, 45, 7));
    InsertOkCancel(*d, TRect(35, 12, 47, 14), TRect(47, 12, 59, 14));
    d->insert(std::make_unique<TAttrText>(TRect(19, 4, 60, 5),
                                          "Rookie                            Top Ace", 0x79));
    d->selectNext(false);
    // The plain pointer stays good after the move below: moving the unique_ptr hands over
    // ownership but leaves the dialog and its children where they are.
    made.skillBar = bar;
    made.dialog = std::move(d);
    return made;
}

void EditProfile(TProgram& app, TPilotState& state) {
    // The skill is edited on the scroll bar, outside the transfer record.
    TScrollBar* skill = nullptr;
    // The lambdas share skill by reference; a copy would keep the null it has now.
    RunEditor<TProfileData>(
        app, state,
        {.fill = FillProfile,
         .build = [&skill]() -> std::unique_ptr<TView> {
             TProfileDialog made = MakeProfileDialog();
             skill = made.skillBar;
             return std::move(made.dialog);
         },
         .store = StoreProfile,
         .prepare =
             [&skill](const TPilotRecord& pilot) {
                 // The bar works in positions, so the skill word is converted here and turned back
                 // in storeControls.
                 skill->setParams(SkillPosition(pilot.skill.get()), 0, kSkillMaxPosition,
                                  kSkillPageStep, kSkillArrowStep);
             },
         .storeControls =
             [&skill](TPilotRecord& pilot) { pilot.skill = SkillFromPosition(skill->value); }});
}

}  // namespace editors
