#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The zsh completion: a syntax check, then zsh itself completing command
# lines (capture.zsh): the commands and every option each --help prints,
# images by their forms, folders, the files on a disk, a name with a blank
# as one offer, nothing for a disk that cannot be read. Skipped (77)
# without zsh.
#
# usage: check_zsh.sh CLI VIEWER COMPLETION-FOLDER
set -euo pipefail
CLI=$1 VIEWER=$2 FOLDER=$3
command -v zsh >/dev/null || { echo "zsh is not installed" >&2; exit 77; }
source "$(dirname "$0")/fixtures.sh"
capture=$(cd "$(dirname "$0")" && pwd)/capture.zsh
zsh -n "$FOLDER/_quillvane-cli" || fail "_quillvane-cli: zsh finds a syntax error"
head -n 1 "$FOLDER/_quillvane-cli" | grep -qx '#compdef quillvane-cli quillvane' ||
    fail "_quillvane-cli: the first line does not name both programs"
read_helps

enter_folder_with_programs

complete_words() {
    local line=$*
    [ -n "${!#}" ] || line+=' '
    zsh -f "$capture" "$FOLDER" "$line" "$work/.zcompdump" 2>"$work/.err"
}

# File names come quoted as the shell will insert them.
images=$(lines BIG.SCL 'boot.\$B' broken.trd dump.udi game.trd old.td0 real.Fdi sub 'with\ blank')
expect "images" "$images" "$CLI" list ''
expect "images and archives to index" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" index ''
expect "images and archives to mount" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" mount ''
expect "folders to mount on" "$(lines sub 'with\ blank')" "$CLI" mount game.trd ''
expect "images of the viewer" "$images" "$VIEWER" ''
expect "images to edit" "$images" "$CLI" edit ''
expect "images to add from" "$images" "$CLI" edit game.trd -o out.trd --add-from ''
expect "folders for -o with --all" "$(lines sub 'with\ blank')" "$CLI" extract --all -o ''
expect "folders for convert -r" "$(lines sub 'with\ blank')" "$CLI" convert -r ''
expect "formats of --all" "$(lines raw hobeta)" "$CLI" extract --all --format ''

expect_common
exit "$failed"
