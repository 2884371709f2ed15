/*
 * Expands a format string in one pass from left to right. FormatTo copies the text before each
 * percent sign, reads the directive into a TField, takes the next argument as text and has
 * AppendField pad or cut it. Digits share one buffer in FormatTo, so a number's text must be
 * appended before the next directive reuses it.
 */
#include "framework/format.h"

#include <algorithm>
#include <charconv>

namespace framework {

namespace {

struct TField {
    bool leftJustify = false;
    // Kept apart from width because zero is a width too: "%0d" cuts its text to nothing, while
    // "%d" prints all of it.
    bool hasWidth = false;
    std::size_t width = 0;
};

// A number's digits go into `digits`, which the text then points into.
std::string_view ArgText(const FormatArg* arg, std::span<char, 16> digits) {
    if (arg == nullptr) return {};
    if (const auto* number = std::get_if<std::int32_t>(arg)) {
        // The longest value, -2147483648, takes 11 characters, so the 16 of the buffer suffice and
        // the error code needs no check.
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), *number).ptr;
        return {digits.data(), static_cast<std::size_t>(end - digits.data())};
    }
    return std::get<std::string_view>(*arg);
}

void AppendField(std::string& out, const TField& field, std::string_view text) {
    if (!field.hasWidth) {
        out += text;
        return;
    }
    // At width 3, "12345" becomes "345", or "123" in a field marked "-".
    if (text.size() > field.width) {
        // Too long: keep the characters at the justified edge.
        out += field.leftJustify ? text.substr(0, field.width)
                                 : text.substr(text.size() - field.width);
        return;
    }
    const std::size_t fill = field.width - text.size();
    if (!field.leftJustify) out.append(fill, ' ');
    out += text;
    if (field.leftJustify) out.append(fill, ' ');
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    FormatTo(out, format, args);
    return out;
}

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    char digits[16];
    std::size_t nextArg = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos) {
            out += format.substr(pos);
            break;
        }
        out += format.substr(pos, percent - pos);

        std::size_t p = percent + 1;
        TField field;
        if (p < format.size() && format[p] == '-') {
            field.leftJustify = true;
            ++p;
        }
        while (p < format.size() && format[p] >= '0' && format[p] <= '9') {
            field.hasWidth = true;
            // Limited at each digit, so a long width cannot overflow: 9999 goes 9, 99, 255, 255.
            field.width = std::min(field.width * 10 + static_cast<std::size_t>(format[p] - '0'),
                                   kMaxFormatWidth);
            ++p;
        }
        const char letter = p < format.size() ? format[p] : '\0';
        // Only a directly following percent sign counts; "%5%" falls through and is copied as it
        // stands.
        if (letter == '%' && p == percent + 1) {
            out += '%';
        } else if (letter == 'd' || letter == 's') {
            const FormatArg* arg = nextArg < args.size() ? &args[nextArg] : nullptr;
            ++nextArg;
            AppendField(out, field, ArgText(arg, digits));
        } else {
            // Not a directive: copy it, the letter included, and go on after it.
            out += format.substr(percent, std::min(p + 1, format.size()) - percent);
        }
        pos = p + 1;
    }
}

}  // namespace framework
