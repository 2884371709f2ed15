// Any record, under any file name, as the JSON that --json writes: the text
// must always be JSON that reads back, and the same values when the name is
// UTF-8. The first bytes of the input are the record (short inputs filled
// with zeros), the rest the file's name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "app/pilot_json.h"
#include "editors/record_fields.h"
#include "fuzz_check.h"

namespace {

using Json = nlohmann::ordered_json;

bool IsUtf8Text(const Json& value) {
    try {
        (void)value.dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::size_t recordPart = std::min(size, pilot::kPilotRecordSize);
    pilot::TPilotRecord record;
    std::ranges::copy(bytes.first(recordPart), record.bytes().begin());
    const std::span<const std::uint8_t> name = bytes.subspan(recordPart);

    // Built once: the dump only reads the table.
    static const editors::TRecordFields fields;
    const Json json = app::PilotJson(record, std::string(name.begin(), name.end()), fields);
    const std::string text = app::JsonText(json);
    Require(text.ends_with("\n"), "the text ends with a line end");
    Json back;
    try {
        back = Json::parse(text);
    } catch (const Json::parse_error&) {
        Require(false, "the text is JSON");
    }
    Require(back.is_object() && back.size() == json.size(), "every value is written");
    Require(back["file"].is_string(), "the name is a string");
    if (IsUtf8Text(json)) Require(back == json, "a UTF-8 name reads back with every value");
    return 0;
}
