# SPDX-License-Identifier: MIT
# bash completion for quillvane-cli and the viewer quillvane: the commands,
# each command's options and the values they take, images by their forms in
# any case, folders where a folder is asked for, and after an image the
# names of the files on that disk, read through `quillvane-cli list
# --names`. Plain bash: no helper of the bash-completion package is needed.
# Installed as completions/quillvane-cli and completions/quillvane, so that
# bash-completion loads it for either program.

# Names by their extensions, in any case (matched lowercased).
_quillvane_image_re='\.(trd|scl|fdi|udi|td0|\$.)$'
_quillvane_archive_re='\.(zip|7z|rar|tar|tgz|tar\.gz|tar\.bz2|tar\.xz)$'
_quillvane_dat_re='\.(dat|xml)$'

_quillvane_cli_commands='list show extract check tracks boot thumbnail convert create edit index
find dupes identify mount'

# A command's options, and those of them that take a value.
_quillvane_cli_options() {
    case $1 in
    list) echo '--json -h --help' ;;
    show) echo '--as --whole-sectors --org --entry -h --help' ;;
    extract)
        echo '-f --format -o --output --force --whole-sectors --zoom --as --all --deleted --org' \
            '--entry -h --help'
        ;;
    check) echo '--json -r --recursive -h --help' ;;
    tracks) echo '--json --png --rows -h --help' ;;
    boot) echo '--json -h --help' ;;
    thumbnail) echo '-s --size -h --help' ;;
    convert) echo '--to --force -r --recursive --into -h --help' ;;
    create) echo '--title --force --rename-duplicates --name --type --start -h --help' ;;
    edit)
        echo '-o --output --force --add --name --type --start --add-from --erase --rename' \
            '--restore --move --title --repair --set -h --help'
        ;;
    index) echo '--db --thumbnails -h --help' ;;
    find) echo '--db --json --limit -h --help' ;;
    dupes) echo '--db --json -h --help' ;;
    identify) echo '--db --dat --json -h --help' ;;
    mount) echo '--foreground --allow-other -h --help' ;;
    esac
}
_quillvane_cli_takes_value() {
    case $1 in
    --as | --org | --entry | -f | --format | -o | --output | --zoom | -s | --size | --to | --into | \
        --png | --title | --name | --type | --start | --db | --limit | --dat | --add | --add-from | --erase | \
        --rename | --restore | --set)
        return 0
        ;;
    esac
    return 1
}

# A word as the shell will pass it: quotes and backslashes removed, a
# leading ~/ for the home folder. Nothing is evaluated.
_quillvane_dequote() {
    local s=$1 out='' c q=''
    local -i i
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        if [[ $q == "'" ]]; then
            if [[ $c == "'" ]]; then q=''; else out+=$c; fi
        elif [[ $q == '"' ]]; then
            if [[ $c == '"' ]]; then
                q=''
            elif [[ $c == '\' && ${s:i+1:1} == [\$\`\"\\] ]]; then
                out+=${s:i+1:1}
                i+=1
            else
                out+=$c
            fi
        else
            case $c in
            "'" | '"') q=$c ;;
            '\')
                out+=${s:i+1:1}
                i+=1
                ;;
            *) out+=$c ;;
            esac
        fi
    done
    [[ $out == '~/'* ]] && out=$HOME/${out#'~/'}
    printf -v "$2" '%s' "$out"
}

# Adds the files and folders that start with `$1` (dequoted) to COMPREPLY:
# every folder, and the files whose lowercased names match one of the
# regular expressions given after it ("" for any file); `dirs` alone: only
# folders. The shell quotes them as file names.
_quillvane_files() {
    local prefix=$1 f lower re
    shift
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    for f in $(compgen -f -- "$prefix"); do
        if [[ -d $f ]]; then
            COMPREPLY+=("$f")
            continue
        fi
        lower=${f,,}
        for re in "$@"; do
            if [[ $re != dirs && ( -z $re || $lower =~ $re ) ]]; then
                COMPREPLY+=("$f")
                break
            fi
        done
    done
}

# Adds the names of the files on the disk `$2` that start with `$3`, asked
# of the program `$1`. An image it cannot read gives nothing, silently.
_quillvane_disk_files() {
    local program=$1 image=$2 prefix=$3 names n
    names=$("$program" list --names -- "$image" 2>/dev/null) || return 0
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    for n in $names; do
        [[ $n == "$prefix"* ]] && COMPREPLY+=("$n")
    done
    return 0
}

_quillvane_cli() {
    COMPREPLY=()
    local cword=$COMP_CWORD
    local cur=${COMP_WORDS[cword]} option=${COMP_WORDS[cword - 1]}
    # bash splits "--as=he" at the "=": the option is the word before it.
    if [[ $cur == '=' ]]; then
        cur=''
    elif [[ $option == '=' ]]; then
        option=${COMP_WORDS[cword - 2]}
    fi
    local program word
    _quillvane_dequote "${COMP_WORDS[0]}" program
    _quillvane_dequote "$cur" word

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W '-h --help -v --version' -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "$_quillvane_cli_commands" -- "$cur")
        fi
        return 0
    fi
    local command=${COMP_WORDS[1]} w
    local -i all=0
    for w in "${COMP_WORDS[@]:2:cword-2}"; do [[ $w == --all ]] && all=1; done

    # The arguments before this one, options and their values left out.
    local -a positional=()
    local -i recursive=0 ended=0 i
    for ((i = 2; i < cword; i++)); do
        w=${COMP_WORDS[i]}
        if ((ended)); then
            positional+=("$w")
            continue
        fi
        case $w in
        --) ended=1 ;;
        =) ;;
        -r | --recursive) recursive=1 ;;
        -*)
            if _quillvane_cli_takes_value "$w" && [[ ${COMP_WORDS[i + 1]} != '=' ]]; then
                i+=1
            elif [[ ${COMP_WORDS[i + 1]} == '=' ]]; then
                i+=2
            fi
            ;;
        *) positional+=("$w") ;;
        esac
    done

    # The value of an option.
    if ((cword >= 3)) && _quillvane_cli_takes_value "$option"; then
        case $option in
        --as) mapfile -t COMPREPLY < <(compgen -W 'basic hex text asm' -- "$word") ;;
        -f | --format)
            if ((all)); then
                mapfile -t COMPREPLY < <(compgen -W 'raw hobeta' -- "$word")
            else
                mapfile -t COMPREPLY < <(compgen -W 'raw hobeta png text asm' -- "$word")
            fi
            ;;
        --to) mapfile -t COMPREPLY < <(compgen -W 'trd scl' -- "$word") ;;
        -o | --output)
            if ((all)); then _quillvane_files "$word" dirs; else _quillvane_files "$word" ''; fi
            ;;
        --into) _quillvane_files "$word" dirs ;;
        --png) _quillvane_files "$word" '' ;;
        --db) _quillvane_files "$word" '' ;;
        --dat) _quillvane_files "$word" "$_quillvane_dat_re" ;;
        --add) _quillvane_files "$word" '' ;;
        --add-from) _quillvane_files "$word" "$_quillvane_image_re" ;;
        --erase | --rename | --restore | --set)
            # The files on the disk being edited: its image is the first
            # argument.
            if ((${#positional[@]})); then
                local image
                _quillvane_dequote "${positional[0]}" image
                _quillvane_disk_files "$program" "$image" "$word"
            fi
            ;;
        esac
        return 0
    fi

    if [[ $cur == -* ]] && ((!ended)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_quillvane_cli_options "$command")" -- "$cur")
        return 0
    fi

    local -i n=${#positional[@]}
    case $command in
    list | tracks | boot)
        ((n == 0)) && _quillvane_files "$word" "$_quillvane_image_re"
        ;;
    show | extract)
        if ((n == 0)); then
            _quillvane_files "$word" "$_quillvane_image_re"
        elif ((n == 1 && !all)); then
            local image
            _quillvane_dequote "${positional[0]}" image
            _quillvane_disk_files "$program" "$image" "$word"
        fi
        ;;
    check) _quillvane_files "$word" "$_quillvane_image_re" ;;
    thumbnail)
        if ((n == 0)); then
            _quillvane_files "$word" "$_quillvane_image_re"
        elif ((n == 1)); then
            _quillvane_files "$word" ''
        fi
        ;;
    convert)
        if ((recursive)); then
            ((n < 2)) && _quillvane_files "$word" dirs
        elif ((n == 0)); then
            _quillvane_files "$word" "$_quillvane_image_re"
        elif ((n == 1)); then
            _quillvane_files "$word" ''
        fi
        ;;
    create) _quillvane_files "$word" '' ;;
    edit) ((n == 0)) && _quillvane_files "$word" "$_quillvane_image_re" ;;
    index) _quillvane_files "$word" "$_quillvane_image_re" "$_quillvane_archive_re" ;;
    mount)
        # An image (or an archive, to name a disk inside it), then a folder.
        if ((n == 0)); then
            _quillvane_files "$word" "$_quillvane_image_re" "$_quillvane_archive_re"
        elif ((n == 1)); then
            _quillvane_files "$word" dirs
        fi
        ;;
    esac
    return 0
}

# The viewer: its options, and one image.
_quillvane() {
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]} word
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-h --help -v --version --open-as-folder' -- "$cur")
        return 0
    fi
    _quillvane_dequote "$cur" word
    _quillvane_files "$word" "$_quillvane_image_re"
    return 0
}

complete -F _quillvane_cli quillvane-cli
complete -F _quillvane quillvane
