#!/usr/bin/env bash
# Builds the Debian package of TALVEN and checks it: lintian, an install that
# runs from PATH, and a removal that leaves nothing behind. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh lintian dpkg-dev file
[ "$(id -u)" -eq 0 ] || { echo "package.sh installs the package: run it as root." >&2; exit 1; }

cmake --preset release -DTALVEN_TESTS=OFF > /dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build build -j"$jobs"
rm -f build/talven_*.deb
(cd build && cpack -G DEB > /dev/null)
deb=$(ls build/talven_*.deb)
echo "Built $deb"
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *bash-completion* ]] || { echo "FAIL: the package does not recommend bash-completion" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

warnings=$(MANWIDTH=80 man --warnings -l doc/talven.1 2>&1 >/dev/null) || fail "man -l failed"
[ -z "$warnings" ] || fail "man -l warns: $warnings"

lintian --fail-on error --info "$deb" || fail "lintian reports errors"

if dpkg-query -W -f='${Status}' talven 2>/dev/null | grep -q "install ok installed"; then
    echo "talven is installed already; package.sh leaves that installation alone." >&2
    exit 1
fi
mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
dpkg -i "$deb" > /dev/null
installed=$(command -v talven || true)
[ "$installed" = /usr/bin/talven ] || fail "talven on PATH is '$installed', not /usr/bin/talven"
sample=/usr/share/talven/ROOKIE.PLT
summary=$(cd / && talven --summary "$sample") || fail "talven --summary $sample failed"
[ "$summary" = "$(build/talven --summary samples/ROOKIE.PLT)" ] ||
    fail "the installed summary of the sample differs from the built one"
lines=$(printf '%s\n' "$summary" | wc -l)
[ "$lines" -eq 187 ] || fail "the summary has $lines lines, not 187"
talven --version > /dev/null || fail "talven --version failed"
[ -f /usr/share/bash-completion/completions/talven ] || fail "no bash completion installed"
zcat /usr/share/man/man1/talven.1.gz | grep -q '^\.I /usr/share/talven/ROOKIE.PLT' ||
    fail "the installed manual does not name the sample where the package put it"

dpkg -r talven > /dev/null
for f in "${files[@]}"; do
    [ ! -e "$f" ] || fail "$f is left after removal"
done
for d in /usr/share/doc/talven /usr/share/talven; do
    [ ! -e "$d" ] || fail "$d is left after removal"
done
! dpkg-query -W -f='${Status}' talven 2>/dev/null | grep -q installed ||
    fail "dpkg still knows talven after removal"

[ "$failures" -eq 0 ] || exit 1
echo "Package $deb: lintian clean, installs, runs from PATH, removes cleanly."
