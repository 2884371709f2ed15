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

// Runs an operation; std::bad_alloc anywhere in it calls `shortage` and gives
// `failed` in place of the operation's result.
template <class Operation, class Failed, class Shortage>
auto onShortage(Operation&& operation, Failed failed, Shortage&& shortage)
    -> decltype(std::forward<Operation>(operation)()) {
    try {
        return std::forward<Operation>(operation)();
    } catch (const std::bad_alloc&) {
        std::forward<Shortage>(shortage)();
        return failed;
    }
}

// The same with the application's out-of-memory report.
template <class Operation, class Failed>
auto reportShortage(TProgram& app, Operation&& operation, Failed failed) {
    return onShortage(std::forward<Operation>(operation), std::move(failed),
                      [&app] { app.outOfMemory(); });
}

// Runs a builder of a view; std::bad_alloc while it runs is reported and gives null.
template <class Build>
auto buildView(Build&& build) -> decltype(std::forward<Build>(build)()) {
    return onShortage(std::forward<Build>(build), nullptr, [] {
        if (TProgram* app = TProgram::application) app->outOfMemory();
    });
}

// Builds a dialog and runs it through the execute-dialog service. Running out of
// memory anywhere on the way (building, validating, setting data, while it
// runs) is reported and ends it as cancelled: the data is then left as it was.
template <class Build>
std::uint16_t executeBuiltDialog(TProgram& app, Build&& build, std::span<std::uint8_t> data = {}) {
    return reportShortage(
        app,
        [&]() -> std::uint16_t {
            auto view = std::forward<Build>(build)();
            if (!view) return cmCancel;
            return app.executeDialog(std::move(view), data);
        },
        cmCancel);
}

}  // namespace framework
