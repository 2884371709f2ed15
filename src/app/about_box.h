// The About box: title and version between coloured notices.
#pragma once
#include <memory>

#include "framework/dialog.h"

std::unique_ptr<TDialog> MakeAboutDialog();
