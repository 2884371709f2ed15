// A pilot record as JSON: every value under its name in the record field
// table (editors/record_fields.h), in the table's order, after the file's
// name. A number is a JSON number, a code an object {"code": N, "text": T}
// with T null for a code outside its table, a flag true or false, a label a
// string.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// The same text as JsonText(PilotJson(...)) without a document per pilot:
// the names, brackets and indents between the values are laid out once from
// the table, the codes' texts escaped once, and a pilot only fills in its
// values.
class TPilotJsonLayout {
  public:
    explicit TPilotJsonLayout(const editors::TRecordFields& fields);

    // One pilot's text appended to `out`: a document of its own with its
    // line end, or an element of an array (indented one step, no line end).
    void append(std::string& out, const pilot::TPilotRecord& pilot, const std::string& file,
                bool inArray) const;

  private:
    enum class Hole : std::uint8_t { None, File, Number, Flag, Code, CodeText };
    struct Piece {
        std::string text;  // written before the hole
        Hole hole = Hole::None;
        std::size_t field = 0;
    };
    const editors::TRecordFields& fields_;
    std::vector<Piece> alone_, inArray_;
    std::vector<std::vector<std::string>> codeTexts_;  // by field: each code's text, escaped
};

}  // namespace app
