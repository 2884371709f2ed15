#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every translation unit of
# src/ and tests/ in a build directory's compile_commands.json, configuring
# that directory first when it has none. Any finding fails.
# Usage: scripts/tidy.sh [BUILD_DIR]   (build-test by default)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build="${1:-build-test}"
if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug > /dev/null
fi
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# run-clang-tidy always asks for colour; the log of CI is plain text, and
# only the findings are worth reading.
set +e
run-clang-tidy-14 -j "$jobs" -quiet -p "$build" "^$(pwd)/(src|tests)/" 2>&1 |
    sed -u 's/\x1b\[[0-9;]*m//g' | grep -v -E '^[0-9]+ warnings? generated\.$|^clang-tidy-14 '
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || { echo "clang-tidy: findings above (checks in .clang-tidy)" >&2; exit 1; }
echo "clang-tidy: no findings"
