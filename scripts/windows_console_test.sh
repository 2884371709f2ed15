#!/usr/bin/env bash
# The console test of the Windows build: talven.exe (scripts/windows.sh builds
# it) runs under wine in a tmux pane on a copy of the sample pilot; a menu, an
# edit, a save and a quit, then the saved bytes are checked. The test lives in
# the e2e program of the sanitizer build (scripts/test.sh).
# Usage: scripts/windows_console_test.sh [TALVEN_EXE]   (build-windows/talven.exe by default)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build-windows/talven.exe}"
tests=build-test/talven_e2e_tests
if ! command -v wine > /dev/null 2>&1; then
    echo "windows console test: skipped, wine is not installed"
    exit 0
fi
if [ ! -f "$exe" ]; then
    echo "windows console test: skipped, there is no $exe (scripts/windows.sh builds it)"
    exit 0
fi
if [ ! -x "$tests" ]; then
    echo "windows console test: $tests is missing (scripts/test.sh builds it)" >&2
    exit 1
fi
TALVEN_WINDOWS_BINARY="$(realpath "$exe")" timeout 900 "$tests" --gtest_filter='WindowsConsole.*'
