// The About box: title and version between coloured notices.
#pragma once
#include <memory>

#include "framework/dialog.h"

namespace app {

std::unique_ptr<framework::TDialog> MakeAboutDialog();

}  // namespace app
