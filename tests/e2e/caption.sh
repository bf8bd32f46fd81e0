#!/usr/bin/env bash
# The real binary in a real X window: its caption after opening an image.
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 IMAGES=$3
e2e_start_x
e2e_start_viewer "$IMAGES/migrator.trd"
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - migrator.trd [MIGRATOR1.2]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"

# Qt's own options are Qt's; of the rest only the first argument is opened.
kill "$E2E_VIEWER"; wait "$E2E_VIEWER" 2>/dev/null || true
e2e_start_viewer -style Fusion "$IMAGES/xnx-from-scl.trd" "$IMAGES/migrator.trd"
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - xnx-from-scl.trd [Fuse       ]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"

# "--help" first prints the usage; "./--help" is a file like any other.
kill "$E2E_VIEWER"; wait "$E2E_VIEWER" 2>/dev/null || true
"$QUILLVANE" --help | grep -q '^Usage: quillvane' || e2e_fail "--help"
cp "$IMAGES/migrator.trd" "$E2E_TMP/--help"
(cd "$E2E_TMP" && exec "$QUILLVANE" ./--help >"$E2E_TMP/viewer.log" 2>&1) &
E2E_PIDS+=($!)
win=$(e2e_wait_window '^Quillvane - ')
name=$(xdotool getwindowname "$win")
[ "$name" = "Quillvane - --help [MIGRATOR1.2]" ] || e2e_fail "caption was '$name'"
echo "caption ok: $name"
