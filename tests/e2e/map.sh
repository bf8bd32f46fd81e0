#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A real image in a real window: the map's colours, a click, a double click
# and a wheel notch, checked on screenshots.
source "$(dirname "$0")/xvfb-lib.sh"
#     map.sh QUILLVANE PROBE IMAGE
QUILLVANE=$1 PROBE=$2 image=$3
e2e_need_file "$image"
e2e_start_x
e2e_start_viewer "$image"
win=$(e2e_wait_window "^Quillvane - $(basename "$image") \\[")
e2e_window_origin "$win"
e2e_check_cells "opened" "$image" 0

# A click on a file's sector turns that one cell blue.
sector=$(e2e_probe first-used "$image" 40)
e2e_point_at_sector "$sector" 0
xdotool click 1
sleep 0.5 # let a double click time pass before the next click
e2e_check_cells "clicked" "$image" 0 "$sector"

# A double click on a file's sector chooses the file: all of it turns blue,
# and the map does not scroll.
owner_first=""
for i in $(seq 0 60); do
    read -r first count row < <(e2e_probe file "$image" "$i") || break
    if [ "$first" -le "$sector" ] && [ "$sector" -lt $((first + count)) ]; then
        owner_first=$first owner_count=$count
    fi
done
[ -n "$owner_first" ] || e2e_fail "no owner found for sector $sector"
e2e_point_at_sector "$sector" 0
xdotool click --repeat 2 --delay 80 1
blue=$(seq "$owner_first" $((owner_first + owner_count - 1)))
e2e_check_cells "double-clicked" "$image" 0 $blue

# One wheel notch towards the user moves the view down one row.
e2e_point_at_sector 20 0
xdotool click 5
e2e_check_cells "wheel" "$image" 16 $blue
