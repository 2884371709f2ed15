// Any bytes quoted as a shell reads them back: once quoted, read back by the
// rules of '...' and $'...' they give the bytes again, and nothing a
// terminal acts on (a control byte, DEL, a C1 control in UTF-8) is left.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/shell_quote.h"

namespace {

// Gives 0 to 15, or -1 for any other character, which is how the \x loop in readBack finds the end
// of its digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What a POSIX shell (with $'...') makes of one word; nothing when the word
// is not one it would read as such.
std::optional<std::string> readBack(std::string_view q) {
    std::string out;
    std::size_t i = 0;
    // Each turn reads one part starting at i, and the parts join with nothing between them. So
    // 'a'\''b' gives a, then the escaped quote, then b: the three bytes a'b.
    while (i < q.size()) {
        if (q[i] == '\'') {
            // A backslash means nothing inside plain quotes, so the next quote ends the part
            // whatever stands before it. Without one the word is unclosed.
            const std::size_t end = q.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            out.append(q.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (q.substr(i, 2) == "$'") {
            i += 2;
            while (i < q.size() && q[i] != '\'') {
                if (q[i] != '\\') {
                    out += q[i++];
                    continue;
                }
                // Steps over the backslash; one that ends the text has nothing to escape.
                if (++i >= q.size()) return std::nullopt;
                const char e = q[i++];
                switch (e) {
                    case 'a':
                        out += '\a';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'e':
                    case 'E':
                        out += '\x1b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'v':
                        out += '\v';
                        break;
                    case '\\':
                    case '\'':
                    case '"':
                        out += e;
                        break;
                    case 'x': {
                        int v = 0, n = 0;
                        // Two digits at most, so \x414 gives the byte 0x41 and then a plain 4. A
                        // \x with no digit after it is refused.
                        while (n < 2 && i < q.size() && hexDigit(q[i]) >= 0)
                            v = v * 16 + hexDigit(q[i++]), ++n;
                        if (n == 0) return std::nullopt;
                        out += static_cast<char>(v);
                        break;
                    }
                    default: {
                        if (e < '0' || e > '7') return std::nullopt;
                        // The digit already read counts as the first of up to three: \101 gives 1,
                        // 8, then 65. Three digits can reach 511, more than a byte holds, so only
                        // the low eight bits are kept.
                        int v = e - '0', n = 1;
                        while (n < 3 && i < q.size() && q[i] >= '0' && q[i] <= '7')
                            v = v * 8 + (q[i++] - '0'), ++n;
                        out += static_cast<char>(v & 0xFF);
                    }
                }
            }
            // The loop above stops at the closing quote or at the end of the text; the end means
            // the quote was never closed.
            if (i >= q.size()) return std::nullopt;
            ++i;
        } else if (q[i] == '\\') {
            if (i + 1 >= q.size()) return std::nullopt;
            out += q[i + 1];
            i += 2;
        } else {
            out += q[i++];  // between quoted parts: as it is
        }
    }
    return out;
}

bool terminalSafe(std::string_view q) {
    for (std::size_t i = 0; i < q.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes
        // without this cast.
        const auto c = static_cast<unsigned char>(q[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // UTF-8 writes U+0080 to U+009F as 0xC2 and a second byte of the same value as the code,
        // so C2 9B is refused while C2 A0, a no-break space, passes.
        if (c == 0xC2 && i + 1 < q.size()) {
            const auto next = static_cast<unsigned char>(q[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return false;
        }
    }
    return true;
}

}  // namespace

// Both modes must pass terminalSafe, even for text that is left unquoted. With Always, any text
// but the empty one is also read back, changed or not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto when : {platform::QuoteWhen::Needed, platform::QuoteWhen::Always}) {
        const std::string quoted = platform::shellQuoted(text, when);
        Require(terminalSafe(quoted), "nothing a terminal acts on is left");
        // Printable text stays as it is where no quotes are asked for.
        if (text.empty() || (when == platform::QuoteWhen::Needed && quoted == text)) continue;
        const auto back = readBack(quoted);
        // Must come before the comparison, which reads the value: Require aborts when there is
        // none.
        Require(back.has_value(), "a shell reads the quoted form as one word");
        Require(*back == text, "read back, the quoted form gives the bytes again");
    }
    return 0;
}
