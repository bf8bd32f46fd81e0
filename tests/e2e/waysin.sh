#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ways in, in a real window: a file dragged onto the memo opens, the sector
# values stay beside their captions, a change on disk is read by itself,
# F5 reads again (and reports a file that is gone), Ctrl+O opens a file
# typed into the dialog.
#     waysin.sh QUILLVANE PROBE DEMO-IMAGE
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 DEMO=$3
e2e_need_file "$DEMO"
image="$E2E_TMP/live.trd"
other="$E2E_TMP/other.trd"
cp "$DEMO" "$image"
cp "$DEMO" "$other"
set_title() { # file, 11 characters
    printf '%s' "$2" | dd of="$1" bs=1 seek=2293 conv=notrunc status=none
}
set_title "$other" "DROPPED    "

e2e_start_x
e2e_start_viewer "$image"
win=$(e2e_wait_window '^Quillvane - live\.trd \[QUILLVANE  \]$')
e2e_window_origin "$win"

# A free sector clicked: its size stands on the "Size:" line, not beside
# "Sector:", whose value is empty.
e2e_point_at_sector 200 0
xdotool click 1
sleep 0.5
shot=$(e2e_shot free-sector)
pane_x=$((WIN_X + 648 + 2 + 60)) line_size=$((WIN_Y + 411 + 18 + 48 - 3))
e2e_probe has-text "$shot" "$pane_x" "$line_size" 140 21 "256 bytes" ||
    e2e_fail "the size value is not on the Size: line"
echo "sector values beside their captions ok"

# Dragged from another program onto the File Information memo: opened.
"$PROBE" drag "$other" >"$E2E_TMP/drag.log" 2>&1 &
E2E_PIDS+=($!)
source_win=$(e2e_wait_window '^e2e drag source$')
# Beside the viewer, not over it, as another program's window would be.
xdotool windowmove --sync "$source_win" 950 700
eval "$(xdotool getwindowgeometry --shell "$source_win")"
xdotool mousemove $((X + 60)) $((Y + 60)) mousedown 1
memo_x=$((WIN_X + 6 + 2 + 212 + 200)) memo_y=$((WIN_Y + 411 + 18 + 27 + 45))
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((X + 60 + (memo_x - X - 60) * step / 8)) $((Y + 60 + (memo_y - Y - 60) * step / 8))
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
e2e_wait_window '^Quillvane - other\.trd \[DROPPED    \]$' >/dev/null ||
    e2e_fail "the drop on the memo did not open the file ($(cat "$E2E_TMP/drag.log"))"
echo "drop on the memo ok"

# Changed on disk by another program: read again by itself.
set_title "$other" "CHANGED    "
e2e_wait_window '^Quillvane - other\.trd \[CHANGED    \]$' >/dev/null || e2e_fail "no reload on change"
echo "reload on change ok"

# Gone: the caption says so; F5 then reports it in a box.
rm "$other"
e2e_wait_window '^Quillvane - other\.trd \[CHANGED    \] - is gone' >/dev/null ||
    e2e_fail "the caption does not say the file is gone"
# Keys go to the window that has the focus: click on the header first.
focus_window() { xdotool mousemove $((WIN_X + 200)) $((WIN_Y + 40)) click 1; sleep 0.3; }
focus_window
xdotool key F5
box=$(e2e_wait_window '^Error$') || e2e_fail "F5 gave no error box"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
echo "F5 ok"

# Ctrl+O: the dialog takes a typed path.
focus_window
xdotool key ctrl+o
dialog=$(e2e_wait_window '^Open a disk image$') || e2e_fail "Ctrl+O opened no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "$image"
xdotool key Return
e2e_wait_window '^Quillvane - live\.trd \[QUILLVANE  \]$' >/dev/null || e2e_fail "Ctrl+O did not open"
echo "Ctrl+O ok"
