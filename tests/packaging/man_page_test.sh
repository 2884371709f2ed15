#!/usr/bin/env bash
# The manual page renders without a warning and names every option of --help.
# Usage: man_page_test.sh MAN_PAGE [TALVEN_BINARY SAMPLE_PILOT]
set -uo pipefail
page=$1 binary=${2:-} sample=${3:-}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A UTF-8 terminal and a plain ASCII one.
for device in utf8 ascii; do
    warnings=$(groff -ww -man -T"$device" "$page" 2>&1 >/dev/null) || fail "groff -T$device failed"
    [[ -z $warnings ]] || fail "groff -T$device warns: $warnings"
done

if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l failed"
    [[ -z $warnings ]] || fail "man -l warns: $warnings"
fi

text=$(MANWIDTH=80 groff -man -Tascii -P-cbou -rLL=80n "$page" 2>/dev/null)
wide=$(awk 'length > 80' <<<"$text")
[[ -z $wide ]] || fail "lines wider than 80 columns: $wide"

if [[ -n $binary ]]; then
    # The options that begin the option lines of --help, short and long.
    options=$("$binary" --help | grep -E '^ +(-[a-zA-Z], )?--[a-z]' |
        grep -oE -- '(^| )(-[a-zA-Z]|--[a-z][a-z-]*)' | tr -d ' ' | sort -u)
    [[ -n $options ]] || fail "no options found in --help"
    for option in $options; do
        grep -qE -- "^ +((-[a-zA-Z]|--[a-z-]+), )*$option([ ,=]|$)" <<<"$text" ||
            fail "$option of --help is not described"
    done
fi

# Every key that --json writes is named in the JSON FIELDS section.
if [[ -n $binary && -n $sample ]]; then
    fields=$(sed -n '/^JSON FIELDS/,/^EXIT STATUS/p' <<<"$text")
    keys=$("$binary" --json "$sample" | grep -oE '^ *"[A-Za-z]+":' | tr -d ' ":' | sort -u)
    [[ -n $keys ]] || fail "--json wrote no keys"
    for key in $keys; do
        grep -qE "(^|[^A-Za-z])$key([^A-Za-z]|$)" <<<"$fields" || fail "JSON key $key is not described"
    done
fi

((failures == 0)) && echo "man page: renders cleanly, covers --help and the JSON keys"
exit $((failures > 0))
