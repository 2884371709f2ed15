#include "platform/wildcard.h"

namespace platform {

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Two pointers with one point to go back to: the last star seen and where in
// the name it began to match. A later star makes the earlier one final, since
// whatever the earlier one could still take, the later one takes as well; so
// each failure moves that one point a character on, never back.
bool matchFrom(std::string_view p, std::string_view n, std::size_t& steps) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t pi = 0, ni = 0, starP = kNone, starN = 0;
    while (ni < n.size()) {
        ++steps;
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || asciiLower(p[pi]) == asciiLower(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != kNone) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// "*.PLT", the pattern a folder of a million names is listed with: a star
// and then no wildcard, so the name's end alone decides.
bool endsLike(std::string_view literal, std::string_view n, std::size_t& steps) {
    if (n.size() < literal.size()) return false;
    n.remove_prefix(n.size() - literal.size());
    for (std::size_t i = 0; i < literal.size(); ++i) {
        ++steps;
        if (asciiLower(literal[i]) != asciiLower(n[i])) return false;
    }
    return true;
}

}  // namespace

bool hasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

WildcardOutcome matchWildcard(std::string_view pattern, std::string_view name) {
    WildcardOutcome out;
    if (pattern.starts_with('*') && !hasWildcards(pattern.substr(1))) {
        out.matched = endsLike(pattern.substr(1), name, out.steps);
        return out;  // and no ".*" to try without
    }
    out.matched = matchFrom(pattern, name, out.steps);
    if (out.matched) return out;
    const bool anyExtension = pattern.size() >= 2 && pattern.ends_with(".*");
    if (anyExtension && name.find('.') == std::string_view::npos)
        out.matched = matchFrom(pattern.substr(0, pattern.size() - 2), name, out.steps);
    return out;
}

}  // namespace platform
