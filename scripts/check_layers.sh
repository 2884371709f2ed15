#!/usr/bin/env bash
# Fails, naming file and line, when a file includes a header of a layer it
# may not use. The first folder of an include, quoted or in angle brackets,
# names the layer; an angle-bracket include whose first folder is no folder
# of ours is a system header. What each layer may use is src/layers.txt, the
# table the build gives the compiler too.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A uses=()
while read -r name rest; do
    [[ -z $name || $name == \#* ]] && continue
    uses[${name%:}]=$rest
done < src/layers.txt

allowed() {  # allowed TOP FOLDER INCLUDED
    local top=$1 folder=$2 inc=$3 list
    [[ -v uses[$folder] ]] || return 2
    list="$folder ${uses[$folder]}"
    if [[ $top == src ]]; then
        [[ -d src/$folder ]] || return 2
    else
        list="$list support"  # tests of every folder share the test support
    fi
    [[ " $list " == *" $inc "* ]]
}

status=0
while IFS=: read -r file line text; do
    top=${file%%/*}
    rest=${file#*/}
    folder=${rest%%/*}
    # Helpers in tests/support/<layer>/ are tests of that layer.
    if [[ $top/$folder == tests/support && $rest == support/*/* ]]; then
        rest=${rest#support/}
        folder=${rest%%/*}
    fi
    inc=
    if [[ $text =~ \"([^\"]*)\" ]]; then
        inc=${BASH_REMATCH[1]}
    elif [[ $text =~ \<([^\>]*)\> ]]; then
        inc=${BASH_REMATCH[1]}
        [[ $inc == */* && -v uses[${inc%%/*}] ]] || continue
    fi
    if [[ $inc != */* ]]; then
        echo "$file:$line: include \"$inc\" names no layer folder"
        status=1
        continue
    fi
    layer=${inc%%/*}
    if [[ $inc == support/*/* ]]; then  # the helpers of a layer's tests
        sub=${inc#support/}
        [[ -v uses[${sub%%/*}] ]] && layer=${sub%%/*}
    fi
    rc=0
    allowed "$top" "$folder" "$layer" || rc=$?
    if ((rc == 2)); then
        echo "$file:$line: $folder is not a known layer"
        status=1
    elif ((rc != 0)); then
        echo "$file:$line: $folder may not include \"$inc\""
        status=1
    fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' src tests)

exit $status
