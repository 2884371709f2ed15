#include "platform/shell_quote.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Length of the printable character at text's start; 0 when the byte there
// must be escaped (a control, DEL, a C1 control, or bytes that are no UTF-8).
std::size_t printableLength(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return b0 >= 0x20 && b0 != 0x7F ? 1 : 0;
    const std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
    if (length == 0 || b0 > 0xF4 || text.size() < length) return 0;
    std::uint32_t code = b0 & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        code = code << 6 | (b & 0x3F);
    }
    constexpr std::array<std::uint32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF) return 0;
    if (code <= 0x9F || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char b) {
    static constexpr std::string_view kLetters = "abtnvfr";  // \a .. \r are 7 .. 13
    if (b >= 7 && b <= 13) {
        out += '\\';
        out += kLetters[b - 7];
        return;
    }
    out += '\\';
    out += char('0' + (b >> 6));
    out += char('0' + ((b >> 3) & 7));
    out += char('0' + (b & 7));
}

}  // namespace

std::string shellQuoted(std::string_view text, QuoteWhen when) {
    bool plain = true;
    for (std::size_t i = 0; i < text.size() && plain;) {
        const std::size_t n = printableLength(text.substr(i));
        plain = n > 0;
        i += n;
    }
    if (plain && when == QuoteWhen::Needed) return std::string(text);
    if (text.empty()) return "''";

    // Runs of printable text in '...', runs of other bytes in $'...', and a
    // quote between them as \'.
    enum class Run { None, Quoted, Escaped } run = Run::None;
    std::string out;
    auto begin = [&](Run next) {
        if (run == next) return;
        if (run != Run::None) out += '\'';
        if (next == Run::Quoted) out += '\'';
        if (next == Run::Escaped) out += "$'";
        run = next;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = printableLength(text.substr(i));
        if (n == 0) {
            begin(Run::Escaped);
            appendEscaped(out, static_cast<unsigned char>(text[i++]));
        } else if (text[i] == '\'') {
            begin(Run::None);
            out += "\\'";
            ++i;
        } else {
            begin(Run::Quoted);
            out.append(text.substr(i, n));
            i += n;
        }
    }
    begin(Run::None);
    return out;
}

}  // namespace platform
