/*
 * Exercises the table that gives the values of a pilot record names such as "profile.rank" or
 * "tours[3].status". One test sets the fields in turn through their accessors and compares the
 * other fields with their values in a sample record, which reveals accessors that reach the wrong
 * place. The other looks up paths, parses text and expects either a value or the exact message.
 * Entries of kind Label are names that cannot be set, so the first test passes over them.
 */
#include "editors/record_fields.h"

#include <gtest/gtest.h>

#include "editors/conversions.h"
#include "support/sample_pilot.h"

using namespace editors;
using namespace pilot;

namespace {

// The value a script would set: a number input's or the skill's upper
// limit, another item of a cluster, the other state of a check box.
std::int32_t OtherValue(TRecordFields& fields, const TRecordField& f, std::int32_t now) {
    if (f.kind == TFieldKind::Flag) return now ? 0 : 1;
    // Wraps round at the end of the list: with six codes, 5 is followed by 0.
    if (f.kind == TFieldKind::Code)
        return static_cast<std::int32_t>((now + 1) % std::int32_t(f.codes.size()));
    // Tried from the largest down, and the first limit the field does not refuse is taken. A field
    // that already holds it gets one less, so that the set has something to change. A new field
    // whose upper limit is below 12 would need its limit added here.
    for (std::int32_t top : {kLongintMax, 65535, 32767, 99, 25, 24, 20, 14, 12})
        if (!fields.outOfRange(f, top)) return top == now ? top - 1 : top;
    ADD_FAILURE() << f.path << " takes none of the dialogs' limits";
    return now;
}

TEST(RecordFields, EachNameSetsItsOwnValueAndNoOther) {
    TRecordFields fields;
    const TPilotRecord sample = MakeSamplePilot();
    // Runs parallel to fields.all(), index by index. Labels get a 0 merely to keep the positions
    // aligned; it is not compared with anything.
    std::vector<std::int32_t> before;
    for (const TRecordField& f : fields.all())
        before.push_back(f.kind == TFieldKind::Label ? 0 : f.get(sample));
    for (std::size_t i = 0; i < fields.all().size(); ++i) {
        const TRecordField& f = fields.all()[i];
        if (f.kind == TFieldKind::Label) continue;
        SCOPED_TRACE(f.path);
        // Compares addresses, not contents: if two entries shared a path, find could return one of
        // them at most, and the other would fail here.
        EXPECT_EQ(fields.find(f.path), &f) << "one field per name";
        // A fresh copy for each field, so one field's new value cannot hide or cause a difference
        // found for the next.
        TPilotRecord changed = sample;
        const std::int32_t wanted = OtherValue(fields, f, before[i]);
        f.set(changed, wanted);
        EXPECT_EQ(f.get(changed), wanted);
        for (std::size_t j = 0; j < fields.all().size(); ++j) {
            if (j == i || fields.all()[j].kind == TFieldKind::Label) continue;
            EXPECT_EQ(fields.all()[j].get(changed), before[j]) << fields.all()[j].path;
        }
    }
}

TEST(RecordFields, ValuesPastTheDialogsLimitsGetTheDialogsMessages) {
    TRecordFields fields;
    // The label, in quotes, goes before this line break. A field whose input has no label gets a
    // message that starts with the break itself, as for "training[5].score".
    const std::string range = "\r\nValue not within range ";
    // Either value is set and error is empty, or value is empty and error holds the whole message.
    // Numbers too big for 32 bits, such as 2147483648, must give the range message and not "Not a
    // number". Names of codes and the words true and false are matched without regard to case, and
    // a code may also be given as its number.
    const struct {
        std::string path, text;
        std::optional<std::int32_t> value;  // accepted, or the message
        std::string error;
    } cases[] = {
        {"profile.todPoints", "2147483647", kLongintMax, ""},
        {"profile.todPoints",
         "2147483648",
         {},
         "\"Tour of Duty Points:\"" + range + "0 to 2147483647"},
        {"profile.todPoints", "-1", {}, "\"Tour of Duty Points:\"" + range + "0 to 2147483647"},
        {"profile.todPoints", "12abc", {}, "Not a number"},
        {"profile.todPoints", "$10", {}, "Not a number"},
        {"profile.skill", "65536", {}, "\"Skill:\"" + range + "0 to 65535"},
        {"training[0].level", "99", 99, ""},
        {"training[0].level", "100", {}, "\"X-wing\"" + range + "0 to 99"},
        {"training[5].score", "-1", {}, range + "0 to 2147483647"},
        // The field's own range, on either side of what its input holds.
        {"historic[3].missions[5].score", "-7", {}, range + "0 to 999999"},
        {"historic[3].missions[5].score", "2147483648", {}, range + "0 to 999999"},
        // Six characters: a longer score would be shown cut and stored cut on OK.
        {"historic[3].missions[5].score", "999999", 999999, ""},
        {"historic[3].missions[5].score", "1000000", {}, range + "0 to 999999"},
        {"accuracy.projectilesFired", "65536", {}, "\"Projectiles fired:\"" + range + "0 to 65535"},
        {"accuracy.lasersFired", "65536", 65536, ""},
        {"victories[0].kills", "32768", {}, "\"X-wing:\"" + range + "0 to 32767"},
        {"victories[0].captured", "32768", {}, range + "0 to 32767"},
        {"victories[12].kills", "40000", {}, "\"Calamari:\"" + range + "0 to 32767"},
        {"tours[3].lastCompletedOperation", "20", 20, ""},
        {"tours[3].lastCompletedOperation",
         "21",
         {},
         "\"Last Completed Operation:\"" + range + "0 to 20"},
        {"tours[0].highestHistoricOp",
         "13",
         {},
         "\"Highest Op. in Historic Missions:\"" + range + "0 to 12"},
        {"tours[7].missions[24].score", "-1", {}, range + "0 to 2147483647"},
        {"profile.rank", "captain", 3, ""},
        {"profile.rank", "5", 5, ""},
        {"profile.rank",
         "6",
         {},
         "Not one of 0 to 5 (0 Flight Cadet, 1 Flight Officer, 2 Lieutenant, 3 Captain, 4 "
         "Commander, 5 General)"},
        {"tours[1].status", "Incomplete", 2, ""},
        {"medals.tourOfDuty[4].awarded", "true", 1, ""},
        {"medals.tourOfDuty[4].awarded", "FALSE", 0, ""},
        {"medals.tourOfDuty[4].awarded", "True", 1, ""},
        {"medals.tourOfDuty[4].awarded", "2", {}, "Neither 0 (false) nor 1 (true)"},
        {"medals.tourOfDuty[4].name", "x", {}, "A name, which does not change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + "=" + c.text);
        const TRecordField* f = fields.find(c.path);
        // Has to stop the test, since parse is handed the dereferenced pointer next.
        ASSERT_NE(f, nullptr);
        const TFieldValue v = fields.parse(*f, c.text);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(v.error, c.error);
    }
    // The indexes count from zero, so the fourteen missions end at [13]. A path that names a group
    // of fields, such as "profile", is not a field either.
    EXPECT_EQ(fields.find("tours[2].missions[14].score"), nullptr) << "tour III has 14 missions";
    EXPECT_EQ(fields.find("profile"), nullptr);
}

}  // namespace
