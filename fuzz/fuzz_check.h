// What a fuzz target holds true of every input: a broken rule is reported and
// aborts, so the fuzzer keeps the input as a crash.
#pragma once
#include <cstdio>
#include <cstdlib>

inline void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}
