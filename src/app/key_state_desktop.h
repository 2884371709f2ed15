// A desktop that reports held Shift, Ctrl and Alt as help contexts of their own.
#pragma once
#include "framework/desktop.h"

class TKeyStateDesktop : public TDeskTop {
  public:
    using TDeskTop::TDeskTop;
    std::uint16_t getHelpCtx() override;
};
