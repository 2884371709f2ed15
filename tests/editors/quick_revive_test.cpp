// Quick revive on a real file: the record in memory is revived and written
// whole, unsaved edits of other dialogs with it; a failed save is reported
// and leaves the revived record in memory as unsaved.
#include "editors/quick_revive.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editors/medals_dialog.h"
#include "platform/keys.h"
#include "support/editor_dialog_support.h"
#include "support/random_record.h"
#include "support/temp_folder.h"

using namespace pilot;
using namespace editors;

using namespace platform;
using test_support::readBytes;
using test_support::ScratchDir;
using test_support::writeBytes;

namespace {

// The two tables pair up by tour: status 2 turns into 1, at indexes 2, 4 and 7, while 0, 1 and 3
// stay as they are.
constexpr std::array<std::uint8_t, 8> kToursBefore{0, 1, 2, 3, 2, 3, 0, 2};
constexpr std::array<std::uint8_t, 8> kToursAfter{0, 1, 1, 3, 1, 3, 0, 1};

std::vector<std::uint8_t> Bytes(const TPilotRecord& r) {
    return {r.bytes().begin(), r.bytes().end()};
}

// Random bytes fill the rest of the record, so a revive that disturbs another field shows up in
// the comparison. The seed makes the record repeatable.
TPilotRecord Captive(std::uint32_t seed, std::uint8_t status) {
    TPilotRecord r = RandomRecord(seed);
    r.status = status;
    for (std::size_t t = 0; t < 8; ++t) r.tourStatus[t] = kToursBefore[t];
    return r;
}

TEST(QuickRevive, RevivesAndSavesTheWholeRecordWithEarlierEdits) {
    // Status 0 is included although the pilot needs no change there: the tours are still converted
    // and the file is still written.
    for (const std::uint8_t status : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0}}) {
        ScratchDir dir;
        const TPilotRecord onDisk = Captive(status + 20u, status);
        writeBytes(dir / "ACE.PLT", Bytes(onDisk));
        TPilotState s = LoadedState(onDisk);
        s.pilotFileName = dir / "ACE.PLT";
        EditorSession es;
        es.h.term.keys({kbSpace, kbEnter});  // an unsaved medal edit first
        ASSERT_TRUE(es.run(EditMedals, s));
        ASSERT_FALSE(s.pilotSaved);
        // Taken after the medal edit, so the expected record contains it. The check that it
        // differs from onDisk matters, because without a real edit the file could not show that
        // earlier changes are saved along.
        TPilotRecord want = s.pilot;
        ASSERT_NE(want, onDisk);
        want.status = 0;
        for (std::size_t t = 0; t < 8; ++t) want.tourStatus[t] = kToursAfter[t];

        ASSERT_TRUE(es.run(QuickRevive, s));  // no dialog, no message
        EXPECT_EQ(Differences(s.pilot, want), "") << int(status);
        EXPECT_EQ(readBytes(s.pilotFileName), Bytes(s.pilot)) << int(status);
        EXPECT_TRUE(s.pilotSaved);
    }
}

TEST(QuickRevive, FailedSaveIsReportedAndTheRecordStaysUnsaved) {
    // The flag must end up false from either starting value, so a failed save may not simply leave
    // it as it was.
    for (const bool savedBefore : {true, false}) {
        ScratchDir dir;
        TPilotState s = LoadedState(Captive(9, 1), savedBefore);
        s.pilotFileName = dir / "GONE/ACE.PLT";  // a directory that does not exist
        TPilotRecord want = s.pilot;
        want.status = 0;
        for (std::size_t t = 0; t < 8; ++t) want.tourStatus[t] = kToursAfter[t];
        EditorSession es;
        // Records that the callback really ran. If no message came up, the checks inside it might
        // not be reached, and the test would have nothing to fail on.
        bool shown = false;
        es.h.term.then([&] {
            ASSERT_NE(es.dialog(), nullptr);
            EXPECT_EQ(es.dialog()->title, "Error");
            shown = es.h.term.contains("Cannot save ACE.PLT");
            EXPECT_TRUE(shown) << es.h.term.dump();
        });
        es.h.term.key(kbEnter);
        ASSERT_TRUE(es.run(QuickRevive, s));
        EXPECT_TRUE(shown);
        EXPECT_EQ(Differences(s.pilot, want), "");
        EXPECT_FALSE(s.pilotSaved);
        // The missing folder must not be created on the way, nor may a partly written file be left
        // behind.
        EXPECT_TRUE(dir.entries().empty());
    }
}

}  // namespace
