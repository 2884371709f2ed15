// The record change of a quick revive: the pilot is active again and every
// incomplete tour becomes active. Saving is the caller's part.
#pragma once
#include "pilot/pilot_record.h"

namespace pilot {

// Whether a revive has anything to do: the pilot is captured or killed.
bool NeedsRevive(const TPilotRecord& pilot);
void ReviveRecord(TPilotRecord& pilot);

}  // namespace pilot
