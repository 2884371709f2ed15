#include "editors/profile_dialog.h"

#include "editors/transfer_records.h"
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/label.h"
#include "pilot/code_tables.h"
#include "pilot/commands.h"
#include "widgets/attr_text.h"
#include "widgets/number_input.h"

namespace {

std::vector<std::string> texts(std::span<const std::string_view> items) {
    return {items.begin(), items.end()};
}

}  // namespace

TProfileDialog MakeProfileDialog() {
    TProfileDialog made;
    auto d = std::make_unique<TDialog>(TRect(8, 3, 71, 19), "General Pilot Profile");
    d->options |= ofCentered;
    d->helpCtx = hcEditProfile;
    auto* status = d->insert(
        std::make_unique<TRadioButtons>(TRect(3, 3, 17, 6), texts(kPilotStatusTexts)));
    d->insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~S~tatus:", status));
    auto* rank =
        d->insert(std::make_unique<TRadioButtons>(TRect(3, 8, 23, 14), texts(kRankTexts)));
    d->insert(std::make_unique<TLabel>(TRect(2, 7, 8, 8), "~R~ank:", rank));
    auto* bar = d->insert(std::make_unique<TScrollBar>(TRect(19, 3, 60, 4)));
    bar->options = ofSelectable | ofFirstClick;
    d->insert(std::make_unique<TLabel>(TRect(18, 2, 25, 3), "Skill:", bar));
    auto* points =
        d->insert(std::make_unique<TNumberInput>(TRect(46, 6, 58, 7), kTodPointsInput.maxLen,
                                       kTodPointsInput.min, kTodPointsInput.max, 0));
    d->insert(std::make_unique<TLabel>(TRect(24, 6, 45, 7), "~T~our of Duty Points:", points));
    d->insert(std::make_unique<TButton>(TRect(35, 12, 47, 14), "~O~k", cmOK, bfDefault));
    d->insert(std::make_unique<TButton>(TRect(47, 12, 59, 14), "~C~ancel", cmCancel, bfNormal));
    d->insert(std::make_unique<TAttrText>(
        TRect(19, 4, 60, 5), "Rookie                            Top Ace", 0x79));
    d->selectNext(false);
    made.skillBar = bar;
    made.dialog = std::move(d);
    return made;
}

void EditProfile(TProgram& app, TPilotState& state) {
    if (!state.pilotLoaded) return;
    TProfileData data = FillProfile(state.pilot);
    TProfileDialog made;
    try {
        made = MakeProfileDialog();
    } catch (const std::bad_alloc&) {
        app.outOfMemory();
        return;
    }
    if (made.dialog->dataSize() != sizeof data) return;
    made.skillBar->setParams(SkillPosition(state.pilot.skill.get()), 0, kSkillMaxPosition,
                            kSkillPageStep, kSkillArrowStep);
    if (!app.validView(made.dialog.get())) return;
    auto bytes = std::span(reinterpret_cast<std::uint8_t*>(&data), sizeof data);
    made.dialog->setData(bytes);
    if (app.execView(made.dialog.get()) == cmCancel) return;
    made.dialog->getData(bytes);
    StoreProfile(state.pilot, data);
    state.pilot.skill = SkillFromPosition(made.skillBar->value);
    state.pilotSaved = false;
}
