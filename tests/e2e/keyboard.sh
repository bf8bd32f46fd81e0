#!/usr/bin/env bash
# Choosing list entries with the mouse and the keyboard highlights the whole
# file and scrolls the map to it.
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 IMAGES=$3
image="$IMAGES/migrator.trd"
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
for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool key Down
done
expect_file 10
xdotool key Up
expect_file 9
