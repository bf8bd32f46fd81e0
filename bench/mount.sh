#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quillvane-cli mount: copying every file of a 128-file disk out through
# the mount, against extract --all of the same disk (the goal: within 2x),
# and ls -lR of the freshly mounted disk (every size true, so every file's
# bytes made once), against ls -lR of the folder extract --all wrote.
# Prints figures; never fails on timing. Needs FUSE (/dev/fuse and
# fusermount3).
#
#     bash bench/mount.sh [build folder]   (default: build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cli=$build/src/cli/quillvane-cli
source bench/benchlib.sh
need_built "$build" "$cli"
if [ ! -e /dev/fuse ] || ! command -v fusermount3 >/dev/null; then
    echo "FUSE is not available here (/dev/fuse, fusermount3): nothing to measure" >&2
    exit 0
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-mount.XXXXXX")
export scratch cli
cleanup() {
    mountpoint -q "$scratch/m" 2>/dev/null && fusermount3 -u -z "$scratch/m"
    rm -rf "$scratch"
}
trap cleanup EXIT

# 128 code files of 4,800 bytes (19 sectors each, 2,432 of the disk's 2,544).
mkdir "$scratch/files" "$scratch/m"
for i in $(seq -w 1 128); do
    head -c 4800 /dev/urandom >"$scratch/files/file$i.C"
done
"$cli" create "$scratch/disk.trd" "$scratch/files"/*.C >/dev/null

mounted() { mountpoint -q "$scratch/m"; }
mount_disk() {
    "$cli" mount "$scratch/disk.trd" "$scratch/m"
    for _ in $(seq 1 500); do mounted && return 0; sleep 0.01; done
    echo "the disk was not mounted" >&2
    exit 1
}
unmount_disk() {
    fusermount3 -u "$scratch/m"
    for _ in $(seq 1 500); do mounted || return 0; sleep 0.01; done
}
export -f mounted mount_disk unmount_disk

extract_all() { rm -rf "$scratch/x" && "$cli" extract --all -o "$scratch/x" "$scratch/disk.trd" >/dev/null; }
copy_out() { rm -rf "$scratch/c" && mkdir "$scratch/c" && cp "$scratch"/m/*.C "$scratch/c/"; }
mount_copy() { mount_disk && copy_out && unmount_disk; }
ls_extracted() { ls -lR "$scratch/x" >/dev/null; }
ls_fresh() { mount_disk && ls -lR "$scratch/m" >/dev/null && unmount_disk; }
mount_alone() { mount_disk && unmount_disk; }
export -f extract_all copy_out mount_copy ls_extracted ls_fresh mount_alone

# Milliseconds of one run of a function, the best of 3 rounds of $rounds
# runs each: one run is too short for the clock of time(1).
rounds=10
ms_each() {
    local best="" t0 t1 ms
    for _ in 1 2 3; do
        t0=$(date +%s%N)
        for _ in $(seq 1 "$rounds"); do "$1"; done
        t1=$(date +%s%N)
        ms=$(awk -v ns=$((t1 - t0)) -v n="$rounds" 'BEGIN {printf "%.2f", ns / n / 1e6}')
        if [ -z "$best" ] || awk -v a="$ms" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$ms; fi
    done
    echo "$best"
}

extract=$(ms_each extract_all)
mount_disk
copy=$(ms_each copy_out)
unmount_disk
cmp <(cd "$scratch/x" && cat file*.C) <(cd "$scratch/c" && cat file*.C) ||
    echo "the copies differ from extract --all" >&2
mcopy=$(ms_each mount_copy)
alone=$(ms_each mount_alone)
lsx=$(ms_each ls_extracted)
lsm=$(ms_each ls_fresh)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
printf 'A disk of 128 files of 4,800 bytes, ms a run (best of 3 rounds of %d):\n' "$rounds"
printf '                                             ms   x baseline\n'
printf '  extract --all (baseline)              %7s\n' "$extract"
printf '  cp of every file through the mount    %7s   %s (goal: 2.00 or less)\n' \
    "$copy" "$(ratio "$copy" "$extract")"
printf '  mount, that cp, unmount               %7s   %s\n' "$mcopy" "$(ratio "$mcopy" "$extract")"
printf '  mount and unmount alone               %7s   %s\n' "$alone" "$(ratio "$alone" "$extract")"
printf '  ls -lR of the extracted folder (baseline) %s\n' "$lsx"
printf '  mount, ls -lR, unmount                %7s   %s\n' "$lsm" "$(ratio "$lsm" "$lsx")"
