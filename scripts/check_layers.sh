#!/usr/bin/env bash
# Fails, naming file and line, when a file includes a header of a layer it
# may not use. The first folder of a quoted include names the layer.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each layer may include besides itself.
declare -A uses=(
    [platform]=""
    [framework]="platform"
    [pilot]="platform"
    [widgets]="framework platform"
    [summary]="widgets framework pilot platform"
    [editors]="widgets framework pilot platform"
    [app]="editors summary widgets framework pilot platform"
)
# Test folders that are not a layer; support is shared by every layer's tests.
declare -A test_uses=(
    [support]="framework pilot platform"
    [e2e]=""
)

allowed() {  # allowed TOP FOLDER INCLUDED
    local top=$1 folder=$2 inc=$3 list
    if [[ $top == src ]]; then
        [[ -v uses[$folder] ]] || return 2
        list="$folder ${uses[$folder]}"
    elif [[ -v uses[$folder] ]]; then
        list="$folder ${uses[$folder]} support"
    elif [[ -v test_uses[$folder] ]]; then
        list="$folder ${test_uses[$folder]}"
    else
        return 2
    fi
    [[ " $list " == *" $inc "* ]]
}

status=0
while IFS=: read -r file line text; do
    top=${file%%/*}
    rest=${file#*/}
    folder=${rest%%/*}
    inc=
    [[ $text =~ \"([^\"]*)\" ]] && inc=${BASH_REMATCH[1]}
    if [[ $inc != */* ]]; then
        echo "$file:$line: include \"$inc\" names no layer folder"
        status=1
        continue
    fi
    rc=0
    allowed "$top" "$folder" "${inc%%/*}" || rc=$?
    if ((rc == 2)); then
        echo "$file:$line: $folder is not a known layer"
        status=1
    elif ((rc != 0)); then
        echo "$file:$line: $folder may not include \"$inc\""
        status=1
    fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src tests)

exit $status
