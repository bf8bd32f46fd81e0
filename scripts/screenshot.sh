#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png: the main window with the demo image, a file
# chosen, in a private Xvfb. Run after a build (bash scripts/build.sh).
source "$(dirname "$0")/../tests/e2e/xvfb-lib.sh"
cd "$(dirname "$0")/.."
QUILLVANE=${1:-build/dev/src/app/quillvane}
e2e_start_x
e2e_start_viewer examples/demo.trd
win=$(e2e_wait_window '^Quillvane - ')
e2e_window_origin "$win"
# Choose "screen", the second file, in the list.
xdotool mousemove $((WIN_X + 40)) $((WIN_Y + 51)) click 1
sleep 0.5
import -window root -crop 860x600+"$WIN_X"+"$WIN_Y" +repage docs/screenshot.png
echo "wrote docs/screenshot.png"
