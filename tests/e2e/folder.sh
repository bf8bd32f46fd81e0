#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "Open as folder" in the real program: --open-as-folder mounts the image
# and hands the folder to the desktop, opening another image unmounts it and
# removes the folder, Ctrl+Shift+O mounts the disk on show, and a viewer
# killed takes its mount with it. quillvane-cli and xdg-open are stand-ins
# on the PATH: the first mounts an empty tmpfs where the real one mounts
# the disk (so this needs the right to mount, as root has), the second
# records what it was asked to open.
#     folder.sh QUILLVANE PROBE DEMO-IMAGE
source "$(dirname "$0")/xvfb-lib.sh"
QUILLVANE=$1 PROBE=$2 DEMO=$3
e2e_need_file "$DEMO"

probe_mount="$E2E_TMP/can-mount"
mkdir "$probe_mount"
if ! mount -t tmpfs quillvane-e2e "$probe_mount" 2>/dev/null; then
    echo "SKIP: mounting a tmpfs is not allowed here (the stand-in for quillvane-cli mount needs it)"
    exit 77
fi
umount "$probe_mount"

# Nothing stays mounted under the folder the cleanup removes.
unmount_all() {
    local m
    for m in $(awk -v tmp="$E2E_TMP" 'index($2, tmp) == 1 { print $2 }' /proc/mounts); do
        umount "$m" 2>/dev/null || true
    done
    e2e_cleanup
}
trap unmount_all EXIT

bin="$E2E_TMP/bin"
mkdir "$bin"
cat >"$bin/quillvane-cli" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/cli.log"
[ "\$1" = mount ] && [ "\$4" = --foreground ] || exit 1
mount -t tmpfs quillvane-e2e "\$3" || exit 2
trap 'umount "\$3"; echo "unmounted \$3" >>"$E2E_TMP/cli.log"; exit 0' TERM INT HUP
while :; do sleep 0.1; done
EOF
cat >"$bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$E2E_TMP/opened.log"
EOF
chmod +x "$bin/quillvane-cli" "$bin/xdg-open"
export PATH="$bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

image="$E2E_TMP/disk.trd"
other="$E2E_TMP/other.trd"
cp "$DEMO" "$image"
cp "$DEMO" "$other"

# Waits up to 10 s for a command to succeed.
eventually() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
mounted() { awk -v m="$1" '$2 == m { found = 1 } END { exit !found }' /proc/mounts; }
opened() { grep -qx "file://$1" "$E2E_TMP/opened.log" 2>/dev/null; }
gone() { [ ! -e "$1" ]; }

e2e_start_x
folders="$XDG_RUNTIME_DIR/quillvane"
e2e_start_viewer --open-as-folder "$image"
win=$(e2e_wait_window '^Quillvane - disk\.trd ')
e2e_window_origin "$win"
eventually opened "$folders/disk.trd" ||
    e2e_fail "the folder was not handed to the desktop ($(cat "$E2E_TMP/cli.log" "$E2E_TMP/viewer.log" 2>&1))"
mounted "$folders/disk.trd" || e2e_fail "the folder is no mount point"
grep -qx "mount $image $folders/disk.trd --foreground" "$E2E_TMP/cli.log" ||
    e2e_fail "quillvane-cli was started as: $(cat "$E2E_TMP/cli.log")"
[ "$(stat -c %a "$folders")" = 700 ] || e2e_fail "the runtime folder is not private"
echo "--open-as-folder ok"

# Another image, through Ctrl+O: the mount ends and its folder goes.
focus_window() { xdotool mousemove $((WIN_X + 200)) $((WIN_Y + 40)) click 1; sleep 0.3; }
focus_window
xdotool key ctrl+o
dialog=$(e2e_wait_window '^Open a disk image$') || e2e_fail "Ctrl+O opened no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "$other"
xdotool key Return
e2e_wait_window '^Quillvane - other\.trd ' >/dev/null || e2e_fail "Ctrl+O did not open"
eventually gone "$folders/disk.trd" || e2e_fail "the folder of the disk before stayed"
mounted "$folders/disk.trd" && e2e_fail "the disk before is still mounted"
grep -qx "unmounted $folders/disk.trd" "$E2E_TMP/cli.log" || e2e_fail "not unmounted by its child"
echo "another image unmounts ok"

# Ctrl+Shift+O: the disk on show as a folder.
focus_window
xdotool key ctrl+shift+o
eventually opened "$folders/other.trd" || e2e_fail "Ctrl+Shift+O opened no folder"
mounted "$folders/other.trd" || e2e_fail "Ctrl+Shift+O mounted nothing"
echo "Ctrl+Shift+O ok"

# The viewer killed: its child hears of it and unmounts.
kill -KILL "$E2E_VIEWER"
eventually grep -qx "unmounted $folders/other.trd" "$E2E_TMP/cli.log" ||
    e2e_fail "the mount outlived the viewer"
mounted "$folders/other.trd" && e2e_fail "still mounted after the viewer went"
echo "a killed viewer leaves no mount ok"
