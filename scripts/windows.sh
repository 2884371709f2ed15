#!/usr/bin/env bash
# Builds talven.exe for 64-bit Windows with mingw-w64 in build-windows/ and
# runs its unit and screen tests through wine; compares its headless output
# (--summary, --json, --check, --set) with the Linux build's for the sample
# pilot and for seeded random records; runs the console test (the Linux test
# program drives talven.exe under wine in tmux); and packs
# talven-VERSION-windows-x86_64.zip with talven.exe, the README, the licence,
# the manual as text and the sample pilot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh g++-mingw-w64-x86-64-posix wine wine64 zip googletest groff-base tmux
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
build=build-windows
# The reference: the Linux program of the same source, Release as shipped
# (scripts/release.sh builds it in build/; made here when it is missing).
linux=${TALVEN_LINUX_BUILD:-build}

# Wine keeps its prefix and its server's files inside the build folder, never
# in the real home; the first start of a prefix is slow, so one serves the run.
export WINEDEBUG=-all WINEPREFIX="$PWD/$build/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$build"
export TMPDIR="$PWD/$build/tmp" && mkdir -p "$TMPDIR"
wine=$(command -v wine64 || command -v wine)
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver -p 2>/dev/null || true  # stays up between the programs of the run

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DTALVEN_WERROR=ON -DTALVEN_TESTS=ON > /dev/null
cmake --build "$build" -j"$jobs"
# Now and then wine fails to start a program at all (no output, gone in a
# few hundredths of a second) or hangs at the start, more often under load:
# a test that fails is run once more, and one that fails twice fails the run.
# Those that passed only the second time are named, so that a test that
# fails now and then under wine is seen.
(cd "$build" && ctest -L 'unit|screen' --output-on-failure -j"$jobs" --timeout 60 \
     --repeat until-pass:2) | tee "$build/ctest.log"
if grep -E '\*\*\*(Failed|Timeout|Exception)' "$build/ctest.log" > "$build/retried.log"; then
    echo "windows: passed only on the second try under wine:"
    sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/  \1/' "$build/retried.log"
fi

if [ ! -f "$linux/CMakeCache.txt" ]; then
    cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEN_TESTS=ON > /dev/null
fi
cmake --build "$linux" -j"$jobs" --target talven talven_e2e_tests
bash scripts/compare_headless.sh "$PWD/$linux/talven" "$wine $PWD/$build/talven.exe" "$build/compare"

# The console test, which the ordinary test runs skip without a talven.exe.
console=$(TALVEN_WINDOWS_BINARY="$PWD/$build/talven.exe" "$PWD/$linux/talven_e2e_tests" \
          --gtest_filter='WindowsConsole.*' 2>&1) || { echo "$console"; exit 1; }
echo "$console" | tail -n 3
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$console" || grep -q SKIPPED <<<"$console"; then
    echo "windows.sh: the console test did not run" >&2
    exit 1
fi

# The package: Windows' line ends for the texts a player opens in Notepad.
version=$(sed -n 's/^project(talven VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage="$build/package/talven-$version-windows-x86_64"
rm -rf "$build/package" && mkdir -p "$stage"
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }
cp "$build/talven.exe" "$stage/"
crlf README.md "$stage/README.txt"
[ -f LICENSE ] && crlf LICENSE "$stage/LICENSE.txt"
man_text="$build/package/talven.txt"
groff -man -Tascii -P-c -P-b -P-u doc/talven.1 > "$man_text"
crlf "$man_text" "$stage/talven.txt"
cp samples/ROOKIE.PLT "$stage/"
zip_name="talven-$version-windows-x86_64.zip"
rm -f "$build/$zip_name"
(cd "$build/package" && touch -d 2000-01-01T00:00:00 "talven-$version-windows-x86_64"/* &&
     zip -qrX "../$zip_name" "talven-$version-windows-x86_64")
ls -l "$build/$zip_name"
