#!/usr/bin/env bash
# The bash completion of talven: options, pilot files in any case, directories.
# Usage: completion_test.sh COMPLETION_SCRIPT [TALVEN_BINARY]
set -uo pipefail
script=$(realpath "$1")
binary=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub Pilots.PLT
touch ROOKIE.PLT ace.plt Mixed.Plt notes.txt ROOKIE.SUM sub/WEDGE.PLT sub/log.txt -- -x.PLT

# shellcheck source=/dev/null
source "$script"
[[ $(complete -p talven) == *"-F _talven"* ]] || { echo "talven has no completion"; exit 1; }

failures=0
command=talven-not-installed  # the command word completion asks for --set's names
# check "WORDS BEFORE THE CURSOR" "EXPECTED, SORTED, SPACE SEPARATED"; a trailing
# space in the line means a new, empty word is being completed.
check() {
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    _talven "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd " ")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' gave '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "talven -" "-- --check --help --json --names --revive --set --summary --version -h"
check "talven --" "-- --check --help --json --names --revive --set --summary --version"
check "talven --s" "--set --summary"
check "talven --vers" "--version"
check "talven " "-x.PLT Mixed.Plt Pilots.PLT ROOKIE.PLT ace.plt sub"
check "talven R" "ROOKIE.PLT"
check "talven --summary a" "ace.plt"
check "talven --json ROOKIE.PLT M" "Mixed.Plt"
check "talven sub/" "sub/WEDGE.PLT"
# Without the program to ask, --set offers nothing rather than file names.
check "talven --set " ""
check "talven --set profile.rank = " ""
check "talven -- -" "-x.PLT"
check "talven -- --" ""
check "talven nothing" ""

# Every option that the program lists in its help is completed.
if [[ -n $binary ]]; then
    read -ra COMP_WORDS <<<"talven -"
    COMP_CWORD=1
    COMPREPLY=()
    _talven
    options=$("$binary" --help | grep -E '^ +(-[a-zA-Z], )?--[a-z]' |
        grep -oE -- '(^| )(-[a-zA-Z]|--[a-z][a-z-]*)' | tr -d ' ' | sort -u)
    [[ -n $options ]] || { echo "FAIL: no options found in --help"; failures=$((failures + 1)); }
    for option in $options; do
        # Compared in the shell: grep -q leaves at its first match, and the
        # writer it leaves behind fails the pipe under pipefail.
        found=0
        for word in "${COMPREPLY[@]}"; do [[ $word == "$option" ]] && found=1; done
        if ((!found)); then
            echo "FAIL: $option of --help is not completed"
            failures=$((failures + 1))
        fi
    done
fi

# After --set, the names the program takes, each ready for its value.
if [[ -n $binary ]]; then
    command=$binary
    check "talven --set profile.r" "profile.rank="
    check "talven --summary X.PLT --set tours[7].missions[24].s" "tours[7].missions[24].score="
    check "talven --set medals.tourOfDuty[0].n" ""  # a name, which --set does not change
    check "talven --set nothing" ""
fi

((failures == 0)) && echo "completion: all cases pass"
exit $((failures > 0))
