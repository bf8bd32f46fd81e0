#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `quillvane-cli check -r` over a collection of standard 640 KiB images
# against cat reading the same files, both from the page cache. The goal is
# a check within twice cat's time: the check reads only each image's
# catalogue track (and its .bslist), cat every byte. Prints figures; never
# fails on timing. The collection (6.4 GB for 10,000 images) is built in a
# scratch folder and removed at the end.
#
#     bash bench/check-collection.sh [images] [build folder]   (defaults: 10000, build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
build=${2:-build/dev}
cli=$build/src/cli/quillvane-cli
fixtures=$build/bench/bench_clifixtures
source bench/benchlib.sh
need_built "$build" "$cli" "$fixtures"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-collection.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

t0=$(date +%s%N)
"$fixtures" --make-collection "$scratch/disks" "$count"
t1=$(date +%s%N)
echo "  built in $(((t1 - t0) / 1000000)) ms"

run_cat() { find "$scratch/disks" -type f -print0 | xargs -0 cat >/dev/null; }
run_check() {
    local rc=0
    "$cli" check -r "$scratch/disks" >"$scratch/report.txt" 2>"$scratch/errors.txt" || rc=$?
    echo "$rc" >"$scratch/rc"
}
export -f run_cat run_check
export scratch cli

# Warm the page cache with both, so neither pays for the disk.
run_cat
run_check
read -r cat_wall cat_cpu <<<"$(best_of_3 run_cat)"
read -r check_wall check_cpu <<<"$(best_of_3 run_check)"

bytes=$(du -sb "$scratch/disks" | cut -f1)
lines=$(wc -l <"$scratch/report.txt")
ok=$(grep -c ': OK$' "$scratch/report.txt" || true)
errors=$(wc -l <"$scratch/errors.txt")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0 && a != "n/a") printf "%.2f", a / b; else print "n/a"}'; }
printf '%d images (%d MiB) from the page cache, best of 3:\n' "$count" $((bytes / 1048576))
printf '                                     wall s    cpu s\n'
printf '  find | xargs cat > /dev/null    %9s %8s\n' "$cat_wall" "$cat_cpu"
printf '  quillvane-cli check -r DIR      %9s %8s   %s x cat by wall time, %s by cpu (goal: 2 or less)\n' \
    "$check_wall" "$check_cpu" "$(ratio "$check_wall" "$cat_wall")" "$(ratio "$check_cpu" "$cat_cpu")"
printf '  check: %d report lines, %d images OK, %d unreadable, exit status %s\n' \
    "$lines" "$ok" "$errors" "$(cat "$scratch/rc")"
