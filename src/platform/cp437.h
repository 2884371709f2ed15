// Code page 437, the character set of every text the system shows, and its
// translation to the host's Unicode terminals and file names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a CP437 byte stands for on screen. Bytes 01h..1Fh
// and 7Fh are the PC's glyphs (01h ☺, 18h ↑, 7Fh ⌂ ...); 00h shows as a space.
char32_t cp437ToUnicode(std::uint8_t ch);

// The CP437 byte that shows the given character, if any. Besides the table's
// own characters a few look-alikes are accepted (Greek beta for ß, mu for µ).
std::optional<std::uint8_t> unicodeToCp437(char32_t cp);

// A printable ASCII stand-in for a terminal that cannot show Unicode:
// box drawing becomes '+', '-', '|', '=', shading '#', accented letters their
// base letter. Always in 20h..7Eh.
char cp437ToAscii(std::uint8_t ch);

// The VT100 alternate-character-set letter that draws the byte ('q' for a
// horizontal line, 'l' for an upper-left corner ...), or 0 when there is none.
// Double lines share the single-line letters.
char cp437ToAcs(std::uint8_t ch);

// UTF-8 encoding of one code point (surrogates and values above 10FFFFh
// become U+FFFD).
void appendUtf8(std::string& out, char32_t cp);
std::string cp437ToUtf8(std::uint8_t ch);

// One step of UTF-8 decoding at the start of `bytes`.
struct Utf8Step {
    enum class Status { Char, Invalid, Incomplete } status = Status::Invalid;
    char32_t cp = 0;         // valid for Char
    std::size_t length = 0;  // bytes consumed: the character, or 1 for an invalid byte
};
Utf8Step decodeUtf8(std::string_view bytes);

// Host text (UTF-8 bytes: a file name, or a message that holds one or a
// reason from the system) as CP437 text for the screen: every character
// that CP437 lacks, and every byte that is not valid UTF-8, becomes '?'.
std::string hostTextToCp437(std::string_view utf8);

}  // namespace platform
