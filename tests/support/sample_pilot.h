// A sample career to try the editor on (samples/ROOKIE.PLT holds it): a
// lieutenant part way through the second tour of duty.
#pragma once
#include "pilot/pilot_record.h"

namespace pilot {

TPilotRecord MakeSamplePilot();
// Part of it, the summary's worked example: rank, points, training, historic
// missions, kills and accuracy; no tours, medals, skill or victory totals.
TPilotRecord MakeWorkedExamplePilot();

}  // namespace pilot
