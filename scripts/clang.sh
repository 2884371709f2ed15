#!/usr/bin/env bash
# Builds TALVEN with clang 14 and the sanitizers, warnings as errors, in
# build-clang/ and runs every test: the second compiler sees what the first
# lets pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset clang-debug-sanitize > /dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build build-clang -j"$jobs"
cd build-clang
ctest --output-on-failure -j"$jobs" --timeout 300
