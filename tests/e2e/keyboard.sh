#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Choosing list entries with the mouse and the keyboard highlights the whole
# file and scrolls the map to it.
source "$(dirname "$0")/xvfb-lib.sh"
#     keyboard.sh QUILLVANE PROBE IMAGE
QUILLVANE=$1 PROBE=$2 image=$3
e2e_need_file "$image"
e2e_start_x
e2e_start_viewer "$image"
win=$(e2e_wait_window '^Quillvane - ')
e2e_window_origin "$win"

expect_file() {
    local index=$1 first count row scroll
    read -r first count row < <(e2e_probe file "$image" "$index")
    scroll=$(((row - 1) * 16))
    ((scroll < 0)) && scroll=0
    ((scroll > 2560 - 332)) && scroll=$((2560 - 332))
    e2e_check_cells "file $index" "$image" "$scroll" $(seq "$first" $((first + count - 1)))
}

# The first list entry, clicked; then the keyboard takes over.
xdotool mousemove $((WIN_X + 40)) $((WIN_Y + 38)) click 1
expect_file 0
# Down to the tenth entry, or to the last one before an entry of no sectors
# (choosing such an entry does not scroll, so its view is the one before).
last=0
while ((last < 10)); do
    read -r _ count _ < <(e2e_probe file "$image" $((last + 1)) || echo "- 0 -")
    ((count > 0)) || break
    last=$((last + 1))
done
for _ in $(seq 1 "$last"); do
    xdotool key Down
done
expect_file "$last"
xdotool key Up
expect_file $((last - 1))
