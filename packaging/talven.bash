# bash completion for talven: its options, the value names after --set, then
# pilot files (*.PLT in any case) and directories to look in.

_talven() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # After --set the names come from the program itself, so they never drift;
    # a value after "=" (bash splits the word there) is no file name.
    if [[ $prev == --set ]]; then
        local names
        names=$("${1:-talven}" --names 2>/dev/null) || return 0
        compopt -o nospace 2>/dev/null
        mapfile -t COMPREPLY < <(IFS=$'\n' compgen -W "$names" -S = -- "$cur")
        return 0
    fi
    [[ $prev == = || $cur == = ]] && return 0

    local i options_ended=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && options_ended=1 && break
    done

    if ((!options_ended)) && [[ $cur == -* ]]; then
        local options="-h --help --version --names --summary --json --set --revive --check --"
        local IFS=$' \t\n'
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return 0
    fi

    compopt -o filenames 2>/dev/null
    local name IFS=$'\n'
    for name in $(compgen -d -- "$cur"); do
        COMPREPLY+=("$name")
    done
    for name in $(compgen -f -- "$cur"); do
        [[ ${name,,} == *.plt && ! -d $name ]] && COMPREPLY+=("$name")
    done
    return 0
}
complete -F _talven talven
