// The framework's text formatter: a small printf-like builder for the
// fixed-column rows of reports.
//
// Directives: "%d" prints a signed 32-bit value in decimal ("-" when
// negative), "%s" a string, "%%" a percent sign. A decimal width may stand
// between "%" (or "%-") and the letter. Without a width the text is printed
// as it is. With a width a shorter text is filled with spaces, on the left,
// or on the right when the field is marked "-"; a longer text is cut to the
// width, a "-" field keeping its first characters and any other field its
// last ones. A width written with leading zeros ("%05d") is just the width:
// the fill is always a space.
//
// Anything else never fails: a directive with an unknown letter, or a "%"
// at the end, is copied as it stands; a directive without an argument prints
// an empty text (filled to its width); a string given to "%d" prints as a
// string and a number given to "%s" in decimal. Widths above kMaxFormatWidth
// count as kMaxFormatWidth, the longest text a line can hold.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace framework {

using FormatArg = std::variant<std::int32_t, std::string_view>;

inline constexpr std::size_t kMaxFormatWidth = 255;

std::string FormatStr(std::string_view format, std::span<const FormatArg> args);
// The same text appended to out.
void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

// FormatStr with the arguments given in line: FormatValues("%-7d", score).
template <class... Args>
std::string FormatValues(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatStr(format, list);
}

}  // namespace framework
