#!/usr/bin/env bash
# Runs the headless commands of two builds of TALVEN on the same pilots and
# fails unless they write the same bytes and end with the same status:
#   scripts/compare_headless.sh REFERENCE OTHER FOLDER
# REFERENCE and OTHER are commands (OTHER may be "wine talven.exe"); FOLDER
# is made afresh for the pilots: the sample and records of seeded random
# bytes. Each program runs in FOLDER, on names relative to it.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 REFERENCE OTHER FOLDER" >&2; exit 2; }
reference=$1 other=$2 dir=$3
src=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$dir" && mkdir -p "$dir"
cd "$dir"

cp "$src/samples/ROOKIE.PLT" ROOKIE.PLT
# Records of random bytes from a fixed seed: every field, valid or not.
RANDOM=20
for n in 1 2 3 4 5 6 7 8; do
    bytes=""
    for ((i = 0; i < 1706; i++)); do bytes+=$(printf '\\x%02x' $((RANDOM % 256))); done
    printf "$bytes" > "RANDOM$n.PLT"
done
pilots=(ROOKIE.PLT RANDOM*.PLT)

failed=0
# Runs both on the same arguments; the outputs and the status must match.
same() {
    local name=$1
    shift
    local rs=0 os=0
    $reference "$@" > "$name.ref.out" 2> "$name.ref.err" || rs=$?
    $other "$@" > "$name.other.out" 2> "$name.other.err" || os=$?
    if [ "$rs" != "$os" ] || ! cmp -s "$name.ref.out" "$name.other.out" ||
        ! cmp -s "$name.ref.err" "$name.other.err"; then
        echo "differs: $* (status $rs and $os; see $dir/$name.*)" >&2
        failed=1
    fi
}

for pilot in "${pilots[@]}"; do
    base=${pilot%.PLT}
    same "$base.summary" --summary "$pilot"
    same "$base.json" --json "$pilot"
    same "$base.check" --check "$pilot"
    # --set writes the pilot: each build edits a copy of its own.
    for side in ref other; do cp "$pilot" "$base.set.$side.PLT"; done
    sets=(--set profile.skill=1234 --set profile.todPoints=77)
    rs=0 os=0
    $reference "${sets[@]}" "$base.set.ref.PLT" > "$base.set.ref.out" 2>&1 || rs=$?
    $other "${sets[@]}" "$base.set.other.PLT" > "$base.set.other.out" 2>&1 || os=$?
    sed "s/$base.set.ref.PLT/NAME/" "$base.set.ref.out" > "$base.set.ref.said"
    sed "s/$base.set.other.PLT/NAME/" "$base.set.other.out" > "$base.set.other.said"
    if [ "$rs" != "$os" ] || ! cmp -s "$base.set.ref.PLT" "$base.set.other.PLT" ||
        ! cmp -s "$base.set.ref.said" "$base.set.other.said"; then
        echo "differs: --set on $pilot (status $rs and $os)" >&2
        failed=1
    fi
done
# Several pilots in one run.
same all.json --json "${pilots[@]}"
same all.check --check "${pilots[@]}"

[ "$failed" -eq 0 ] || exit 1
echo "compare_headless.sh: ${#pilots[@]} pilots, the same bytes from both builds"
