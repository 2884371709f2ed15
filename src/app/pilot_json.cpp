#include "app/pilot_json.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// "tours[2].missions[4].score" as the pointer "/tours/2/missions/4/score".
Json::json_pointer PointerOf(const std::string& path) {
    std::string pointer = "/";
    for (char c : path) {
        if (c == '.' || c == '[')
            pointer += '/';
        else if (c != ']')
            pointer += c;
    }
    std::string tidy;
    for (char c : pointer)
        if (c != '/' || tidy.empty() || tidy.back() != '/') tidy += c;
    return Json::json_pointer(tidy);
}

Json ValueOf(const editors::TRecordField& field, const pilot::TPilotRecord& pilot) {
    using editors::TFieldKind;
    if (field.kind == TFieldKind::Label) return field.label;
    const std::int32_t value = field.get(pilot);
    if (field.kind == TFieldKind::Flag) return value != 0;
    if (field.kind == TFieldKind::Number) return value;
    Json code = Json::object();
    code["code"] = value;
    if (value >= 0 && static_cast<std::size_t>(value) < field.codes.size())
        code["text"] = std::string(field.codes[static_cast<std::size_t>(value)]);
    else
        code["text"] = nullptr;
    return code;
}

}  // namespace

Json PilotJson(const pilot::TPilotRecord& pilot, const std::string& file,
               const editors::TRecordFields& fields) {
    Json j = Json::object();
    j["file"] = file;
    for (const editors::TRecordField& field : fields.all())
        j[PointerOf(field.path)] = ValueOf(field, pilot);
    return j;
}

std::string JsonText(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace app
