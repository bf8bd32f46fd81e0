#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary in a real X window: its caption after opening an image.
#     caption.sh QUILLVANE PROBE IMAGE TITLE   (TITLE: the image's 11-character title)
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 IMAGE=$3 TITLE=$4
e2e_need_file "$IMAGE"
base=$(basename "$IMAGE")
e2e_start_x
e2e_start_viewer "$IMAGE"
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - $base [$TITLE]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"

# Qt's own options are Qt's; of the rest only the first argument is opened.
kill "$E2E_VIEWER"; wait "$E2E_VIEWER" 2>/dev/null || true
cp "$IMAGE" "$E2E_TMP/second.trd"
e2e_start_viewer -style Fusion "$E2E_TMP/second.trd" "$IMAGE"
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - second.trd [$TITLE]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"

# "--help" first prints the usage; "./--help" is a file like any other.
kill "$E2E_VIEWER"; wait "$E2E_VIEWER" 2>/dev/null || true
"$QUILLVANE" --help | grep -q '^Usage: quillvane' || e2e_fail "--help"
cp "$IMAGE" "$E2E_TMP/--help"
(cd "$E2E_TMP" && exec "$QUILLVANE" ./--help >"$E2E_TMP/viewer.log" 2>&1) &
E2E_PIDS+=($!)
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - --help [$TITLE]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"

# A name that is no UTF-8 (CP866 "игра"): opened by its bytes, shown with
# the replacement character.
kill "${E2E_PIDS[-1]}" 2>/dev/null || true
wait "${E2E_PIDS[-1]}" 2>/dev/null || true
cp "$IMAGE" "$E2E_TMP/$(printf '\xa8\xa3\xe0\xa0').trd"
(cd "$E2E_TMP" && exec "$QUILLVANE" ./*"$(printf '\xa0')".trd >"$E2E_TMP/viewer.log" 2>&1) &
E2E_PIDS+=($!)
win=$(e2e_wait_window '^Quillvane - .*\.trd \[')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - ����.trd [$TITLE]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"
