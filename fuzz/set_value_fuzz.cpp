// Any NAME=VALUE as --set takes it: a name that is found and a value that is
// taken give a value the field's dialog accepts, which set into a record
// reads back the same; a refused value says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/record_fields.h"
#include "fuzz_check.h"
#include "pilot/pilot_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const editors::TRecordFields fields;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return 0;
    const editors::TRecordField* field = fields.find(text.substr(0, equals));
    if (!field) {
        // A name not found may still be near one: try every field with the value.
        if (fields.all().empty()) return 0;
        field = &fields.all()[static_cast<std::size_t>(data[0]) % fields.all().size()];
        if (field->kind == editors::TFieldKind::Label) return 0;
    }
    const editors::TFieldValue v = fields.parse(*field, text.substr(equals + 1));
    if (!v.value) {
        Require(!v.error.empty(), "a refused value says why");
        return 0;
    }
    Require(!fields.outOfRange(*field, *v.value), "a value taken is one the dialog accepts");
    pilot::TPilotRecord record{};
    field->set(record, *v.value);
    Require(field->get(record) == *v.value, "a value set reads back the same");
    return 0;
}
