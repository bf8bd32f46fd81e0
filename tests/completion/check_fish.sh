#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The fish completions: a syntax check, then fish itself completing command
# lines (complete -C): the commands and every option each --help prints,
# images by their forms, folders, the files on a disk, a name with a blank
# as one offer, nothing for a disk that cannot be read. Skipped (77)
# without fish.
#
# usage: check_fish.sh CLI VIEWER COMPLETION-FOLDER
set -euo pipefail
CLI=$1 VIEWER=$2 FOLDER=$3
command -v fish >/dev/null || { echo "fish is not installed" >&2; exit 77; }
source "$(dirname "$0")/fixtures.sh"
for f in quillvane-cli.fish quillvane.fish; do
    fish -n "$FOLDER/$f" || fail "$f: fish finds a syntax error"
done
read_helps

enter_folder_with_programs

# The offers without their descriptions.
complete_words() {
    local line=$*
    [ -n "${!#}" ] || line+=' '
    fish --no-config -c 'source $argv[1]; source $argv[2]; complete -C $argv[3]' \
        "$FOLDER/quillvane-cli.fish" "$FOLDER/quillvane.fish" "$line" 2>"$work/.err" | cut -f1
}

# Folders end in a slash.
images=$(lines BIG.SCL 'boot.$B' broken.trd dump.udi game.trd old.td0 real.Fdi sub/ 'with blank/')
expect "images" "$images" "$CLI" list ''
expect "images and archives to index" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" index ''
expect "images and archives to mount" "$images"$'\n'"$(lines games.zip more.tar.gz)" "$CLI" mount ''
expect "folders to mount on" "$(lines sub/ 'with blank/')" "$CLI" mount game.trd ''
expect "images of the viewer" "$images" "$VIEWER" ''
expect "images to edit" "$images" "$CLI" edit ''
expect "images to add from" "$images" "$CLI" edit game.trd -o out.trd --add-from ''
expect "folders for -o with --all" "$(lines sub/ 'with blank/')" "$CLI" extract --all -o ''
expect "folders for convert -r" "$(lines sub/ 'with blank/')" "$CLI" convert -r ''
expect "formats of --all" "$(lines raw hobeta)" "$CLI" extract --all --format ''

expect_common
exit "$failed"
