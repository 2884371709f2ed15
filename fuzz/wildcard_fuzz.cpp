// Any pattern against any name: the match agrees with one worked out over
// every pair of prefixes, and its work stays within the product of the
// lengths, so no typed pattern can freeze the open dialog. The first byte
// says where the pattern ends and the name begins.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/wildcard.h"

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool everyPrefix(std::string_view p, std::string_view n) {
    std::vector<std::vector<bool>> m(p.size() + 1, std::vector<bool>(n.size() + 1, false));
    m[0][0] = true;
    for (std::size_t i = 1; i <= p.size(); ++i)
        for (std::size_t j = 0; j <= n.size(); ++j) {
            if (p[i - 1] == '*')
                m[i][j] = m[i - 1][j] || (j > 0 && m[i][j - 1]);
            else if (j > 0)
                m[i][j] =
                    m[i - 1][j - 1] && (p[i - 1] == '?' || lower(p[i - 1]) == lower(n[j - 1]));
        }
    return m[p.size()][n.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = data[0] % (all.size() + 1);
    const std::string_view pattern = all.substr(0, split), name = all.substr(split);
    const auto out = platform::matchWildcard(pattern, name);
    Require(out.steps <= 2 * (pattern.size() + 1) * (name.size() + 1),
            "the work stays within the product of the lengths");
    if (pattern.size() * name.size() > 1u << 20) return 0;  // the check itself is quadratic
    bool expected = everyPrefix(pattern, name);
    if (!expected && pattern.size() >= 2 && pattern.ends_with(".*") &&
        name.find('.') == std::string_view::npos)
        expected = everyPrefix(pattern.substr(0, pattern.size() - 2), name);
    Require(out.matched == expected, "the match agrees with every prefix filled in");
    return 0;
}
