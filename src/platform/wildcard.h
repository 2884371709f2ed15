// DOS wildcard names: "*" stands for any run of characters, "?" for any one,
// letters match ignoring ASCII case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// True when name holds * or ?.
bool hasWildcards(std::string_view name);

struct WildcardOutcome {
    bool matched = false;
    // Characters compared on the way: at most (pattern + 1) * (name + 1) per
    // try, however many stars the pattern holds (a typed pattern must never
    // freeze the screen).
    std::size_t steps = 0;
};

// Case-insensitive DOS wildcard match of one name against one pattern.
// "NAME.*" also matches a NAME without extension, hence "*.*" matches all.
WildcardOutcome matchWildcard(std::string_view pattern, std::string_view name);

inline bool wildcardMatch(std::string_view pattern, std::string_view name) {
    return matchWildcard(pattern, name).matched;
}

}  // namespace platform
