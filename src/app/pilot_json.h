// A pilot record as JSON: every value under its name in the record field
// table (editors/record_fields.h), in the table's order, after the file's
// name. A number is a JSON number, a code an object {"code": N, "text": T}
// with T null for a code outside its table, a flag true or false, a label a
// string.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "editors/record_fields.h"
#include "pilot/pilot_record.h"

namespace app {

nlohmann::ordered_json PilotJson(const pilot::TPilotRecord& pilot, const std::string& file,
                                 const editors::TRecordFields& fields);

// The text of a JSON value: indented by two, names and texts that are not
// UTF-8 with their bad bytes replaced, so any file name can be written, and
// DEL and the C1 controls escaped (\u007f, \u0080..\u009f), so that none
// reaches a terminal raw.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace app
