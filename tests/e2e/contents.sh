#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A contents window in a real window: Enter on a BASIC file in the list opens
# its listing with the autostart line; Esc closes it; the screen file opens
# as a picture with the screen's colours.
#     contents.sh QUILLVANE PROBE DEMO-IMAGE
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 DEMO=$3
e2e_need_file "$DEMO"
e2e_start_x
e2e_start_viewer "$DEMO"
win=$(e2e_wait_window '^Quillvane - demo\.trd ')
e2e_window_origin "$win"

# The first entry, "boot", a BASIC loader: chosen with the mouse, opened
# with Enter.
xdotool mousemove $((WIN_X + 40)) $((WIN_Y + 38)) click 1
sleep 0.3
xdotool key Return
contents=$(e2e_wait_window '^boot\.B — Quillvane$') || e2e_fail "Enter opened no contents window"
for _ in $(seq 1 20); do
    shot=$(e2e_shot basic)
    eval "$(xdotool getwindowgeometry --shell "$contents")"
    if e2e_probe has-text "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" "Autostart: line 10" >/dev/null; then
        break
    fi
done
e2e_probe has-text "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" "Autostart: line 10" ||
    e2e_fail "the listing's autostart line is not shown"
echo "BASIC listing ok"

xdotool windowfocus --sync "$contents" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^boot\.B — Quillvane$' >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --name '^boot\.B — Quillvane$' >/dev/null 2>&1 ||
    e2e_fail "Esc did not close the contents window"
echo "Esc closes ok"

# The second entry, "screen": a picture whose bands carry the screen's
# attribute colours (band 0 of the top third: INK 0 on PAPER 7).
xdotool mousemove $((WIN_X + 40)) $((WIN_Y + 38)) click 1
sleep 0.3
xdotool key Down Return
screen=$(e2e_wait_window '^screen\.C — Quillvane$') || e2e_fail "no window for the screen"
sleep 0.5
shot=$(e2e_shot screen)
eval "$(xdotool getwindowgeometry --shell "$screen")"
found=$(e2e_probe count-colour "$shot" "$X" "$Y" "$WIDTH" "$HEIGHT" '#d7d7d7')
[ "${found:-0}" -gt 500 ] || e2e_fail "the screen's white paper is not on the picture ($found pixels)"
echo "screen picture ok ($found paper pixels)"
