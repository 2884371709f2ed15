// The record change of a quick revive: the pilot is active again and every
// incomplete tour becomes active. Saving is the caller's part.
#pragma once
#include "pilot/pilot_record.h"

namespace editors {

void ReviveRecord(pilot::TPilotRecord& pilot);

}  // namespace editors
