// The record editors and the summary, as operations of the application.
#include "app/pilot_app.h"
#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/medals_dialog.h"
#include "editors/profile_dialog.h"
#include "editors/quick_revive.h"
#include "editors/tour_dialog.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "summary/summary_commands.h"

using namespace editors;
using namespace summary;

namespace app {

// The leading :: is needed in all these methods: the plain name would find the member itself,
// which hides the function of the same name. The using directives above let the qualified lookup
// reach editors and summary.
void TPilotApp::EditTraining() {
    ::EditTraining(*this, state);
}
void TPilotApp::EditProfile() {
    ::EditProfile(*this, state);
}
void TPilotApp::EditMedals() {
    ::EditMedals(*this, state);
}
void TPilotApp::EditHistoric() {
    ::EditHistoric(*this, state);
}
void TPilotApp::EditAccuracy() {
    ::EditAccuracy(*this, state);
}
void TPilotApp::EditVictories() {
    ::EditVictories(*this, state);
}
// Tours count from 1 here and from 0 in the editor, so tour 1 goes on as index 0 and tour 8 as
// index 7.
void TPilotApp::EditTour(int tour) {
    ::EditTour(*this, state, tour - 1);
}
void TPilotApp::QuickRevive() {
    ::QuickRevive(*this, state);
}
void TPilotApp::ShowSummary() {
    ::ShowSummary(*this, state);
}
void TPilotApp::PrintSummary() {
    ::PrintSummary(*this);
}
void TPilotApp::WriteSummary() {
    ::WriteSummary(*this, state);
}

}  // namespace app
