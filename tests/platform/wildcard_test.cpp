#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// What a match must say, worked out by filling in every pair of prefixes.
bool referenceMatch(const std::string& p, const std::string& n) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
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

TEST(Wildcard, AgreesWithEveryPrefixFilledIn) {
    // Small alphabets make stars, letters and case meet in every way.
    std::mt19937 random(17);
    const std::string patternChars = "aAb*?.";
    const std::string nameChars = "aAb.";
    for (int round = 0; round < 20000; ++round) {
        std::string p, n;
        for (int k = int(random() % 8); k > 0; --k)
            p += patternChars[random() % patternChars.size()];
        for (int k = int(random() % 10); k > 0; --k) n += nameChars[random() % nameChars.size()];
        bool expected = referenceMatch(p, n);
        if (!expected && p.size() >= 2 && p.ends_with(".*") && n.find('.') == std::string::npos)
            expected = referenceMatch(p.substr(0, p.size() - 2), n);
        ASSERT_EQ(platform::wildcardMatch(p, n), expected) << p << " vs " << n;
    }
}

// Many stars beside a long name that almost matches: the work stays within
// the product of the lengths, where trying each star at each place would
// take longer than anyone waits.
TEST(Wildcard, ManyStarsTakeNoMoreThanTheProductOfTheLengths) {
    const struct {
        std::string pattern;
        std::string name;
    } cases[] = {
        {"*a*a*a*a*a*a*b", std::string(200, 'a')},
        {"*a*a*a*a*a*a*a*a*a*b", std::string(250, 'a') + ".plt"},
        {"*?*?*?*?*?*?*?*?*?*?*?*?*b", std::string(250, 'x')},
        {"a*a*a*a*a*a*a*a*b.*", std::string(250, 'A')},
        {std::string(120, '*') + "b", std::string(250, 'a')},
    };
    for (const auto& c : cases) {
        const auto out = platform::matchWildcard(c.pattern, c.name);
        EXPECT_FALSE(out.matched) << c.pattern;
        EXPECT_LE(out.steps, 2 * (c.pattern.size() + 1) * (c.name.size() + 1)) << c.pattern;
    }
    EXPECT_TRUE(platform::wildcardMatch("*a*a*a*a*a*a*b", std::string(200, 'a') + "b"));
}

}  // namespace
