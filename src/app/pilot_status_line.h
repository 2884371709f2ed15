// The status line of the system: its four definitions and the hints.
#pragma once
#include "framework/status_line.h"

namespace app {

class TPilotStatusLine : public framework::TStatusLine {
  public:
    explicit TPilotStatusLine(const framework::TRect& bounds);
    std::string hint(std::uint16_t context) override;
};

std::vector<framework::TStatusDef> MakePilotStatusDefs();
// The hint of a help context; empty for contexts without one.
std::string_view PilotHint(std::uint16_t helpCtx);

}  // namespace app
