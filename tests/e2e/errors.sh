#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with a missing file or a file of the wrong format: the error box
# with the exact text and one OK button; after OK, a window with no image.
source "$(dirname "$0")/xvfb-lib.sh"
#     errors.sh QUILLVANE PROBE [WRONG-FORMAT-IMAGE]
# Without an image of the wrong format, one is made from the demo image.
QUILLVANE=$1 PROBE=$2 WRONG=${3:-}
if [ -n "$WRONG" ]; then
    e2e_need_file "$WRONG"
else
    WRONG="$E2E_TMP/wrong-format.trd"
    cp "$(dirname "$0")/../../examples/demo.trd" "$WRONG"
    printf '\x15' | dd of="$WRONG" bs=1 seek=2275 conv=notrunc status=none # disk type 21
fi
e2e_start_x

check_error() {
    export QT_QPA_PLATFORM=xcb
    local path=$1 message=$2 title=${3:-Error} caption=${4:-Quillvane} box text
    e2e_start_viewer "$path"
    box=$(e2e_wait_window "^$title\$")
    # The text and the one OK button, read off a screenshot of the box.
    local shot
    shot=$(e2e_shot "box-$RANDOM")
    eval "$(xdotool getwindowgeometry --shell "$box")"
    e2e_probe has-text "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" "$message" || e2e_fail "box text"
    e2e_probe has-text "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" "OK" || e2e_fail "OK button"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    local win
    win=$(e2e_wait_window '^Quillvane$')
    [ "$(xdotool getwindowname "$win")" = "$caption" ] || e2e_fail "caption after OK"
    e2e_window_origin "$win"
    # No image: the map area shows nothing but its background.
    local bg cell
    shot=$(e2e_shot "after-$RANDOM")
    bg=$(e2e_probe pixel "$shot" $((MAP_X + 200)) $((MAP_Y + 100)))
    cell=$(e2e_probe pixel "$shot" $((MAP_X + 1)) $((MAP_Y + 13)))
    [ "$bg" = "$cell" ] || e2e_fail "the map area is not empty ($bg vs $cell)"
    kill "$E2E_VIEWER"
    wait "$E2E_VIEWER" 2>/dev/null || true
    echo "error box ok: $message"
}

check_error "$E2E_TMP/no such image.trd" "File not found!"
check_error "$WRONG" "Wrong disk format!"

# Under a Russian locale the box speaks Russian, and so does its title.
export LANG=ru_RU.UTF-8
unset LC_ALL LC_MESSAGES
check_error "$E2E_TMP/nothing.trd" "Файл не найден!" "Ошибка"

# English first in the user's list of languages, Russian second: English.
export LANGUAGE=en:ru
check_error "$E2E_TMP/nothing.trd" "File not found!"
