#include "support/sample_pilot.h"

#include <gtest/gtest.h>

#include "pilot/pilot_file.h"

using namespace pilot;

namespace {

TEST(SamplePilot, RepositoryFileHoldsTheSampleCareer) {
    TPilotRecord fromFile{};
    fromFile.bytes()[0] = 0xAA;  // so that a load that writes nothing cannot pass
    const auto outcome = loadPilotFile(TALVEN_SOURCE_DIR "/samples/ROOKIE.PLT", fromFile);
    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.reason;
    EXPECT_TRUE(fromFile == MakeSamplePilot());
}

}  // namespace
