// The commands without the screen run in this process with standard output
// and error caught in files: what RunHeadless writes, and its exit status.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli_output.h"
#include "app/headless_commands.h"
#include "support/stream_capture.h"
#include "support/temp_folder.h"

namespace test_support {

struct Captured {
    int code = 0;
    std::string out, err;
};

// Runs --summary of path with standard output and error sent to files in dir
// (standard output to outDevice instead when one is named).
inline Captured RunCaptured(const ScratchDir& dir, const std::string& path,
                            const char* outDevice = nullptr) {
    const std::string outName = outDevice ? outDevice : dir / "stdout", errName = dir / "stderr";
    Captured c;
    {
        const StreamToFile out(stdout, outName, outDevice == nullptr);
        const StreamToFile err(stderr, errName);
        app::TCliOutput output(stdout);
        c.code = output.finish(app::RunHeadless({app::TCliCommand::Summary, {}, {path}}, output));
    }
    const auto outBytes = outDevice ? std::vector<std::uint8_t>{} : readBytes(outName);
    const auto errBytes = readBytes(errName);
    c.out.assign(outBytes.begin(), outBytes.end());
    c.err.assign(errBytes.begin(), errBytes.end());
    return c;
}

}  // namespace test_support
