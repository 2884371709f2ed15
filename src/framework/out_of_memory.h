// Low memory while views are built: the application reports it through
// TProgram::outOfMemory and the operation that wanted the view does nothing more.
#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "framework/program.h"

namespace framework {

// Runs a builder of a view; std::bad_alloc while it runs is reported and gives null.
template <class Build>
auto buildView(Build&& build) -> decltype(std::forward<Build>(build)()) {
    try {
        return std::forward<Build>(build)();
    } catch (const std::bad_alloc&) {
        if (TProgram* app = TProgram::application) app->outOfMemory();
        return nullptr;
    }
}

// Builds a dialog and runs it through the execute-dialog service. Running out of
// memory anywhere on the way (building, validating, setting data, while it
// runs) is reported and ends it as cancelled: the data is then left as it was.
template <class Build>
std::uint16_t executeBuiltDialog(TProgram& app, Build&& build, std::span<std::uint8_t> data = {}) {
    try {
        auto view = std::forward<Build>(build)();
        if (!view) return cmCancel;
        return app.executeDialog(std::move(view), data);
    } catch (const std::bad_alloc&) {
        app.outOfMemory();
        return cmCancel;
    }
}

}  // namespace framework
