// The status line of the system: its four definitions and the hints.
#pragma once
#include "framework/status_line.h"

class TPilotStatusLine : public TStatusLine {
  public:
    explicit TPilotStatusLine(const TRect& bounds);
    std::string hint(std::uint16_t helpCtx) override;
};

std::vector<TStatusDef> MakePilotStatusDefs();
// The hint of a help context; empty for contexts without one.
std::string_view PilotHint(std::uint16_t helpCtx);
