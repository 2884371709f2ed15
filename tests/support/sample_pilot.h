// A sample career to try the editor on (samples/ROOKIE.PLT holds it): a
// lieutenant part way through the second tour of duty.
#pragma once
#include "pilot/pilot_record.h"

namespace pilot {

TPilotRecord MakeSamplePilot();

}  // namespace pilot
