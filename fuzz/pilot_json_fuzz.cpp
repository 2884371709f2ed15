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

// A name's byte that is not UTF-8 is written as \udcXX, which a strict
// parser refuses alone: made the pair \ud83d\udcXX (U+1F400 + XX), the text
// parses, and the name reads back as name with each such byte made that.
std::string PairedEscapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '\\' || i + 1 >= text.size()) continue;
        if (text.compare(i + 1, 3, "udc") == 0) out += "ud83d\\";
        out += text[++i];
    }
    return out;
}

std::size_t Utf8Length(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const auto tail = [&](std::size_t k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
    const unsigned c = at(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
        return at(1) >= (c == 0xE0 ? 0xA0u : 0x80u) && at(1) <= (c == 0xED ? 0x9Fu : 0xBFu) &&
                       tail(2)
                   ? 3
                   : 0;
    if (c >= 0xF0 && c <= 0xF4)
        return at(1) >= (c == 0xF0 ? 0x90u : 0x80u) && at(1) <= (c == 0xF4 ? 0x8Fu : 0xBFu) &&
                       tail(2) && tail(3)
                   ? 4
                   : 0;
    return 0;
}

std::string WithBytesPaired(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        if (const std::size_t n = Utf8Length(name, i); n > 0) {
            out.append(name, i, n);
            i += n;
            continue;
        }
        const unsigned code = 0x1F400u + static_cast<unsigned char>(name[i++]);
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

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
        back = Json::parse(PairedEscapes(text));
    } catch (const Json::parse_error&) {
        Require(false, "the text is JSON");
    }
    Require(back.is_object() && back.size() == json.size(), "every value is written");
    Require(back["file"].is_string(), "the name is a string");
    const std::string given(name.begin(), name.end());
    Require(back["file"] == WithBytesPaired(given), "the name reads back byte for byte");
    if (IsUtf8Text(json)) Require(back == json, "a UTF-8 name reads back with every value");
    return 0;
}
