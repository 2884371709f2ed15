#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the sanitizers, and runs
# each for a fixed time (TALVEN_FUZZ_SECONDS, 20 by default) from its seeds in
# fuzz/corpus. Any crash, leak, sanitizer report or stuck input fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds="${TALVEN_FUZZ_SECONDS:-20}"
build=build-fuzz
cmake --preset fuzz > /dev/null
targets=(input_parser pilot_summary pilot_json number_text wildcard shell_quote set_value screen_writer)
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build "$build" -j"$jobs" --target "${targets[@]/%/_fuzz}"

failed=()
for t in "${targets[@]}"; do
    # New inputs go to a corpus of the build; the seeds in the repo stay as they are.
    found="$build/corpus/$t"
    artifacts="$build/artifacts/$t"
    mkdir -p "$found" "$artifacts"
    echo "== fuzzing $t for ${seconds}s"
    if ! "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$found" "fuzz/corpus/$t" \
        > "$build/$t.log" 2>&1; then
        tail -n 60 "$build/$t.log"
        echo "== $t FAILED: inputs kept in $artifacts"
        failed+=("$t")
    else
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$t.log" || true
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}"; exit 1; }
