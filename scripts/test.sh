#!/usr/bin/env bash
# Builds TALVEN with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset debug-sanitize > /dev/null
cmake --build build-test -j"$(nproc)"
status=0
(cd build-test && ctest --output-on-failure -j"$(nproc)" --timeout 300) || status=$?
bash scripts/skipped.sh build-test
exit "$status"
