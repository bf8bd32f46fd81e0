#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion, driven as bash drives it: COMP_WORDS and COMP_CWORD
# set, the function the file registers for each program called, COMPREPLY
# printed. It must offer every command the general help names and every
# option each command's --help prints (so a new command or option fails
# here until the completion knows it), the values of options, images by
# their forms in any case, folders, and the files on a disk, names with
# blanks whole; for a disk it cannot read, nothing, and nothing on
# standard error.
#
# usage: check_bash.sh CLI VIEWER COMPLETION-FILE
set -euo pipefail
CLI=$1 VIEWER=$2 COMPLETION=$3
source "$(dirname "$0")/fixtures.sh"
read_helps

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_folder "$work"
cd "$work"

# What the completion offers for the command line whose words are given,
# the last being the one completed: the function the file registers for the
# program, called with COMP_WORDS and COMP_CWORD set. The compopt calls go
# to $COMPOPT_LOG.
export COMPOPT_LOG=$work/.compopt
complete_words() {
    : >"$COMPOPT_LOG"
    bash --norc --noprofile -c '
        set -u
        source "$1"
        shift
        function=$(complete -p "$(basename "$1")" | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
        [ -n "$function" ] || { echo "no completion for $1" >&2; exit 1; }
        # compopt works only while bash completes; record what is asked.
        compopt() { printf "%s\n" "$*" >>"$COMPOPT_LOG"; }
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' _ "$COMPLETION" "$@" 2>"$work/.err"
}

# The values options take.
expect "views after =" "$(lines hex)" "$CLI" show --as = h
expect "formats" "$(lines raw hobeta png text asm)" "$CLI" extract -f ''
expect "formats of --all" "$(lines raw hobeta)" "$CLI" extract --all --format ''
expect "folders for -o with --all" "$(lines sub 'with blank')" "$CLI" extract --all -o ''
expect "folders for --into" "$(lines sub 'with blank')" "$CLI" convert -r --to trd --into ''
expect "folders for convert -r" "$(lines sub 'with blank')" "$CLI" convert -r ''
expect "DAT files" "$(lines list.dat sub 'with blank')" "$CLI" identify --dat ''

# Images by their forms in any case, and folders to reach more.
images=$(lines BIG.SCL boot.\$B broken.trd dump.udi game.trd old.td0 real.Fdi sub 'with blank')
expect "images" "$images" "$CLI" list ''
expect "images after options" "$images" "$CLI" extract --format hobeta -o out.B ''
expect "images to check" "$images" "$CLI" check -r --json ''
expect "images and archives to index" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" index ''
expect "images and archives to mount" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" mount ''
expect "folders to mount on" "$(lines sub 'with blank')" "$CLI" mount game.trd ''
expect "images by prefix" "$(lines game.trd)" "$CLI" tracks ga
expect "images in a folder with a blank" "$(lines 'with blank/inner disk.TRD')" "$CLI" boot 'with\ blank/'
expect "images of the viewer" "$images" "$VIEWER" ''
expect "images to edit" "$images" "$CLI" edit ''
expect "images to add from" "$images" "$CLI" edit game.trd -o out.trd --add-from ''
expect "nothing after the image to edit" "" "$CLI" edit game.trd -o out.trd ''
expect "no disk's files before the image" "" "$CLI" edit -o out.trd --erase ''

# The files on the disk are quoted by the shell as file names are.
expect "files on the disk" "$(lines boot.B 'my game.C' '#3' '?ld.B')" "$CLI" show game.trd ''
grep -qx -- '-o filenames' "$COMPOPT_LOG" ||
    fail "the disk's names are not quoted by the shell (no compopt -o filenames)"
expect "nothing after --all" "" "$CLI" extract --all game.trd ''
expect "nothing after the file" "" "$CLI" show game.trd boot.B ''

expect_common
exit "$failed"
