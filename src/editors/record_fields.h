// Every value of the pilot record by the name scripts use for it, with the
// limits and messages of the dialog that edits it. One table serves the
// JSON listing, --set and --check.
//
// A name is the value's place in the JSON object, as jq writes it; indices
// count from 0 (tours[0] is Tour of Duty I). The names:
//   profile.status (code)  profile.rank (code)  profile.skill  profile.todPoints
//   medals.tourOfDuty[0..6].name (label)  medals.tourOfDuty[0..6].awarded (flag)
//   medals.kalidorCrescent (code)
//   training[0..5].craft (label)  training[0..5].level  training[0..5].score
//   historic[0..3].craft (label)
//   historic[0..3].missions[0..5].name (label)  .completed (flag)  .score
//   accuracy.spaceVictories  accuracy.surfaceVictories  accuracy.craftLost
//   accuracy.lasersFired  accuracy.laserCraftHits  accuracy.laserGroundHits
//   accuracy.projectilesFired  accuracy.projectileCraftHits
//   accuracy.projectileGroundHits
//   victories[0..23].craft (label)  victories[0..23].kills  victories[0..23].captured
//   tours[0..7].name (label)  tours[0..7].status (code)
//   tours[0..7].lastCompletedOperation  tours[0..7].highestHistoricOp
//   tours[0..7].missions[0..n-1].operation (label)  .name (label)  .score
//     (n is 12, 12, 14, 24, 24, 25, 25, 25 for tours I to VIII)
// A code is a cluster's item number and its text; a flag is one check box.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/number_inputs.h"
#include "pilot/pilot_record.h"

namespace editors {

enum class TFieldKind : std::uint8_t {
    Number,  // a number input (the skill: its scroll bar's word)
    Code,    // a radio cluster's item number
    Flag,    // one check box: 1 marked, 0 not
    Label,   // the name of a row as its dialog shows it; never changes
};

struct TRecordField {
    std::string path;
    TFieldKind kind = TFieldKind::Number;
    std::function<std::int32_t(const pilot::TPilotRecord&)> get;  // not for a label
    // Through the dialog's transfer record and its store, as its OK does.
    std::function<void(pilot::TPilotRecord&, std::int32_t)> set;
    // Flag: the byte the record holds; its box shows only a 1 as marked, and
    // OK writes 0 over any other value.
    std::function<std::int32_t(const pilot::TPilotRecord&)> held;
    std::span<const std::string_view> codes;   // Code: the cluster's items
    std::string label;                         // Label: its text
    TFieldDialog dialog = TFieldDialog::None;  // Number: whose input edits it
    int tour = 0;                              // of a tour dialog
    int input = 0;                             // the input's place among the dialog's number inputs
};

// A value given as text, or why it is refused.
struct TFieldValue {
    std::optional<std::int32_t> value;
    std::string error;
};

// The table; the limits and messages of the number inputs are those of
// number_inputs.h.
class TRecordFields {
  public:
    TRecordFields();
    ~TRecordFields();
    TRecordFields(const TRecordFields&) = delete;
    TRecordFields& operator=(const TRecordFields&) = delete;

    const std::vector<TRecordField>& all() const { return fields_; }
    const TRecordField* find(std::string_view path) const;

    // Why value is outside what the field's dialog accepts, or nothing. For
    // a number input it is the input's own range message, or, for a value
    // too long for the input's text, that message with the limits it holds.
    std::optional<std::string> outOfRange(const TRecordField& field, std::int64_t value) const;
    // A value as a script gives it: a number in decimal; a code also as its
    // item's text (any case); a flag also as true or false.
    TFieldValue parse(const TRecordField& field, std::string_view text) const;

  private:
    static const TNumberShape* inputOf(const TRecordField& field);

    std::vector<TRecordField> fields_;
};

}  // namespace editors
