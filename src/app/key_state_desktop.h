// A desktop that reports held Shift, Ctrl and Alt as help contexts of their own.
#pragma once
#include "framework/desktop.h"

namespace app {

class TKeyStateDesktop : public framework::TDeskTop {
  public:
    using framework::TDeskTop::TDeskTop;
    std::uint16_t getHelpCtx() override;
};

}  // namespace app
