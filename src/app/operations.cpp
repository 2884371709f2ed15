// The operations of the system's commands that are not written yet do nothing.
#include "app/pilot_app.h"

void TPilotApp::EditTraining() {}
void TPilotApp::EditMedals() {}
void TPilotApp::EditHistoric() {}
void TPilotApp::EditAccuracy() {}
void TPilotApp::EditVictories() {}
void TPilotApp::EditTour(TPilotRecord&, int) {}
void TPilotApp::QuickRevive() {}
