// Any text through the number parser; the values it gives, and values taken
// from the bytes themselves, written back as text must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "widgets/number_text.h"

using widgets::HexText;
using widgets::ParseNumber;

namespace {

void checkRoundTrips(std::int32_t value) {
    Require(ParseNumber(HexText(value)) == value, "hexadecimal text reads back");
    Require(ParseNumber(std::to_string(value)) == value, "decimal text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = ParseNumber(text);
    if (value) {
        checkRoundTrips(*value);
        Require(ParseNumber(" " + std::string(text)) == value, "leading blanks change nothing");
    }
    Require(!ParseNumber(std::string(text) + "x"), "nothing may follow the digits");
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrips(raw);
    }
    return 0;
}
