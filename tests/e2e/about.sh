#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The About button opens the About window; its OK button closes it.
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2
e2e_start_x
e2e_start_viewer
win=$(e2e_wait_window '^Quillvane$')
e2e_window_origin "$win"
for round in 1 2; do
    xdotool mousemove $((WIN_X + 824)) $((WIN_Y + 574)) click 1
    about=$(e2e_wait_window '^About$')
    eval "$(xdotool getwindowgeometry --shell "$about")"
    [ "$WIDTH" = 320 ] && [ "$HEIGHT" = 240 ] || e2e_fail "About window is ${WIDTH}x$HEIGHT"
    # OK: 75 x 25, 6 pixels in from the lower right corner of the panel's inner area.
    xdotool mousemove $((X + 320 - 7 - 37)) $((Y + 240 - 7 - 12)) click 1
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || e2e_fail "About stayed open"
    echo "about round $round ok"
done
