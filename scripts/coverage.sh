#!/usr/bin/env bash
# Builds TALVEN with clang 14's coverage counters in build-coverage/, runs
# every test, and prints the line and branch coverage of src/ per file and in
# total. A report to read, not a gate: no figure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh llvm-14
build=build-coverage
cmake --preset coverage > /dev/null
# A layer sees the headers of the layers below through links of its own
# include folder; counted under their own names, each header is one line of
# the report, not one per layer that includes it.
flags="-fprofile-instr-generate -fcoverage-mapping"
for folder in "$build"/layer_include/*; do
    flags+=" -fcoverage-prefix-map=$(pwd)/$folder=$(pwd)/src"
done
# No compiler launcher: a cache that rewrites paths would defeat the maps.
cmake --preset coverage -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_COMPILER_LAUNCHER= > /dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build "$build" -j"$jobs"

# Every process of the run (the test programs, the binary they start, its
# children) writes its counters here by absolute path, so none lands in a
# test's own folder; open to all, since some tests drop root privileges.
profiles="$(pwd)/$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
chmod 1777 "$profiles"
# One test runs the binary under a file size limit that its counters, written
# at its end, cannot fit in either; the other builds run it.
(cd "$build" && LLVM_PROFILE_FILE="$profiles/%p-%m.profraw" \
    ctest --output-on-failure -j"$jobs" --timeout 300 \
        -E '^HeadlessCommands\.AFileSizeLimitFailsTheSaveAndEndsNothing$')

llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$build/talven.profdata"
objects=()
for program in "$build"/talven_*_tests; do objects+=(-object "$program"); done
llvm-cov-14 report "$build/talven" "${objects[@]}" -instr-profile="$build/talven.profdata" \
    -show-branch-summary -ignore-filename-regex='/(tests|fuzz|usr)/' |
    sed "s|^$(pwd)/||"
