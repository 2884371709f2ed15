#!/usr/bin/env bash
# Builds TALVEN as it ships (Release, warnings as errors) in build/, the
# directory scripts/package.sh packs from, tests included, and runs the unit
# tests (CTest label unit) against that build: optimisation must not change
# what they see.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release > /dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build build -j"$jobs"
status=0
(cd build && ctest -L unit --output-on-failure -j"$jobs" --timeout 300) || status=$?
bash scripts/skipped.sh build
exit "$status"
