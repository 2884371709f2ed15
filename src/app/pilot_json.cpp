#include "app/pilot_json.h"

#include <algorithm>
#include <charconv>
#include <string_view>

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
void AppendEscapingTerminalControls(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != 0x7F && c != 0xC2) continue;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        const bool c1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (c != 0x7F && !c1) continue;
        out.append(text, from, i - from);
        const unsigned code = c1 ? next : c;
        out += "\\u00";
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
        if (c1) ++i;
        from = i + 1;
    }
    out.append(text, from);
}

std::string EscapeTerminalControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapingTerminalControls(out, text);
    return out;
}

std::string Dumped(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

// The length of the UTF-8 character that starts text at i; 0 when the bytes
// there are not one (a stray byte, an overlong form, a surrogate).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned c = at(0);
    const auto tail = [&](std::size_t k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return at(1) >= lo && at(1) <= hi && tail(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(1) >= lo && at(1) <= hi && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

// A string that is UTF-8 as the dump writes it, controls escaped.
void AppendDumpedString(std::string& out, const std::string& text) {
    AppendEscapingTerminalControls(out, Dumped(Json(text)));
}

// A string as the dump writes it: printable ASCII as it is, anything else
// as the library escapes it. A byte that is not part of a UTF-8 character
// (a file name is any bytes) is written as \udc80..\udcff, the escape that
// maps it back to the byte it was (Python's "surrogateescape").
void AppendJsonString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    std::size_t i = 0;
    while (i < text.size() && Utf8Length(text, i) > 0) i += Utf8Length(text, i);
    if (i == text.size()) return AppendDumpedString(out, text);
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t from = 0;
    const auto flush = [&](std::size_t to) {
        if (to == from) return;
        std::string run;
        AppendDumpedString(run, text.substr(from, to - from));
        out.append(run, 1, run.size() - 2);  // without its quotes
    };
    for (i = 0; i < text.size();) {
        if (const std::size_t n = Utf8Length(text, i); n > 0) {
            i += n;
            continue;
        }
        flush(i);
        const auto c = static_cast<unsigned char>(text[i]);
        out += "\\udc";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        from = ++i;
    }
    flush(text.size());
    out += '"';
}

// A hole of the layout in the dump of a pilot made of them: a string of a
// control byte no name holds, its kind and its field.
constexpr std::string_view kHoleStart = "\"\\u0001";

std::string HoleMark(char kind, std::size_t field) {
    return "\x01" + std::string(1, kind) + std::to_string(field);
}

}  // namespace

// The document of one pilot with `valueOf` giving each value.
template <typename ValueOf>
Json PilotDocument(const Json& file, const editors::TRecordFields& fields, ValueOf valueOf) {
    Json j = Json::object();
    j["file"] = file;
    std::size_t index = 0;
    for (const editors::TRecordField& field : fields.all())
        j[PointerOf(field.path)] = valueOf(field, index++);
    return j;
}

Json PilotJson(const pilot::TPilotRecord& pilot, const std::string& file,
               const editors::TRecordFields& fields) {
    return PilotDocument(file, fields, [&pilot](const editors::TRecordField& field, std::size_t) {
        return ValueOf(field, pilot);
    });
}

std::string JsonText(const Json& value) {
    // The file names go in after the dump, which would replace their bytes
    // that are not UTF-8.
    Json marked = value;
    std::vector<std::string> files;
    const auto mark = [&files](Json& doc) {
        if (!doc.is_object() || !doc.contains("file") || !doc["file"].is_string()) return;
        files.push_back(doc["file"].get<std::string>());
        doc["file"] = HoleMark('f', files.size() - 1);
    };
    if (marked.is_array())
        for (Json& doc : marked) mark(doc);
    else
        mark(marked);
    std::string text = EscapeTerminalControls(Dumped(marked)) + "\n";
    std::size_t at = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string hole = std::string(kHoleStart) + "f" + std::to_string(k) + "\"";
        at = text.find(hole, at);
        std::string name;
        AppendJsonString(name, files[k]);
        text.replace(at, hole.size(), name);
        at += name.size();
    }
    return text;
}

TPilotJsonLayout::TPilotJsonLayout(const editors::TRecordFields& fields) : fields_(fields) {
    using editors::TFieldKind;
    codeTexts_.resize(fields.all().size());
    const Json marked = PilotDocument(
        HoleMark('f', 0), fields, [this](const editors::TRecordField& field, std::size_t i) {
            switch (field.kind) {
                case TFieldKind::Label:
                    return Json(field.label);
                case TFieldKind::Flag:
                    return Json(HoleMark('b', i));
                case TFieldKind::Number:
                    return Json(HoleMark('n', i));
                case TFieldKind::Code:
                    break;
            }
            for (std::string_view text : field.codes)
                codeTexts_[i].push_back(EscapeTerminalControls(Dumped(Json(std::string(text)))));
            Json code = Json::object();
            code["code"] = HoleMark('c', i);
            code["text"] = HoleMark('t', i);
            return code;
        });
    const std::string text = EscapeTerminalControls(Dumped(marked)) + "\n";
    std::size_t at = 0;
    for (std::size_t hole; (hole = text.find(kHoleStart, at)) != std::string::npos;) {
        Piece piece{text.substr(at, hole - at)};
        const char kind = text[hole + kHoleStart.size()];
        piece.hole = kind == 'f'   ? Hole::File
                     : kind == 'b' ? Hole::Flag
                     : kind == 'n' ? Hole::Number
                     : kind == 'c' ? Hole::Code
                                   : Hole::CodeText;
        const char* digits = text.data() + hole + kHoleStart.size() + 1;
        const auto parsed = std::from_chars(digits, text.data() + text.size(), piece.field);
        at = std::size_t(parsed.ptr - text.data()) + 1;  // past the closing quote
        alone_.push_back(std::move(piece));
    }
    alone_.push_back(Piece{text.substr(at)});
    // In an array every line is indented one step more, and the line end is the array's.
    for (Piece piece : alone_) {
        std::string indented = inArray_.empty() ? "  " : "";
        for (char c : piece.text) {
            indented += c;
            if (c == '\n') indented += "  ";
        }
        piece.text = std::move(indented);
        inArray_.push_back(std::move(piece));
    }
    std::string& last = inArray_.back().text;
    last.erase(last.size() - 3);  // the line end and its indent
}

void TPilotJsonLayout::append(std::string& out, const pilot::TPilotRecord& pilot,
                              const std::string& file, bool inArray) const {
    char digits[16];
    for (const Piece& piece : inArray ? inArray_ : alone_) {
        out += piece.text;
        if (piece.hole == Hole::None) continue;
        if (piece.hole == Hole::File) {
            AppendJsonString(out, file);
            continue;
        }
        const std::int32_t value = fields_.all()[piece.field].get(pilot);
        if (piece.hole == Hole::Flag) {
            out += value != 0 ? "true" : "false";
        } else if (piece.hole == Hole::CodeText) {
            const auto& texts = codeTexts_[piece.field];
            out += value >= 0 && std::size_t(value) < texts.size() ? texts[std::size_t(value)]
                                                                   : std::string("null");
        } else {
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        }
    }
}

}  // namespace app
