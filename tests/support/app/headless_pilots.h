// The pilot files of the tests of the commands that run without the
// screen: the sample, one with values no dialog takes, and one a byte short,
// each in a scratch folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/pilot_record.h"
#include "support/record_bytes.h"
#include "support/sample_pilot.h"
#include "support/temp_folder.h"

namespace test_support {

// A pilot with codes outside their tables and values no dialog takes.
inline pilot::TPilotRecord CraftedPilot() {
    pilot::TPilotRecord r = pilot::MakeSamplePilot();
    r.status = 7;
    r.rank = 3;
    r.kalidorCrescent = 9;
    r.medals[1] = 2;  // not exactly 1: the check box stays clear
    r.todPoints = -5;
    r.historicScores[0][5] = 1000000;  // seven digits in an input of six
    r.historicCompleted[3][0] = 5;
    r.tourStatus[2] = 3;
    r.tourStatus[6] = 4;
    r.tourLastOperation[0] = 13;
    r.tourScores[2][13] = 77;
    return r;
}

class HeadlessCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        writeBytes(dir / "ROOKIE.PLT", BytesOf(pilot::MakeSamplePilot()));
        writeBytes(dir / "ACE.PLT", BytesOf(CraftedPilot()));
        writeBytes(dir / "short.plt", std::vector<std::uint8_t>(pilot::kPilotRecordSize - 1, 0));
    }
    std::vector<std::uint8_t> bytes(const std::string& name) { return readBytes(dir / name); }
    ScratchDir dir;
};

}  // namespace test_support
