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

// The dump escapes only the controls below 20h; DEL and the C1 controls
// (U+0080..U+009F, CSI among them for some terminals) would reach a terminal
// raw. The dump is UTF-8 throughout, so C2 always starts a character, and
// such characters occur only inside strings: escaped, they parse the same.
std::string EscapeTerminalControls(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        const bool c1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (c != 0x7F && !c1) {
            out += text[i];
            continue;
        }
        const unsigned code = c1 ? next : c;
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
        if (c1) ++i;
    }
    return out;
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
    return EscapeTerminalControls(value.dump(2, ' ', false, Json::error_handler_t::replace)) + "\n";
}

}  // namespace app
