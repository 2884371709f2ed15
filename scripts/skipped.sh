#!/usr/bin/env bash
# Names each test that the last ctest run in BUILD_DIR skipped, with the reason
# it gave: ctest shows a test's own output only when it fails.
# Usage: skipped.sh BUILD_DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '/^[0-9]+\/[0-9]+ Test: /   { name = $3 }
     /: Skipped$/                { getline why; print "Skipped: " name ": " why }' "$log"
