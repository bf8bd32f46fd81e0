#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Converting a collection of SCL archives to .trd images: 2,000 archives
# (the benchmark collection's disks, made into archives by convert -r),
# each with its own quillvane-cli convert, then all of them in one
# convert -r, against cp of the same archives one process each, the least
# any tool that writes a file per archive could cost. Every conversion
# reads what it wrote back before keeping it; the figures show what that
# costs. Prints figures; never fails on timing.
#
#     bash bench/convert.sh [count] [build folder]   (defaults: 2000, build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
build=${2:-build/dev}
cli=$build/src/cli/quillvane-cli
fixtures=$build/bench/bench_clifixtures
source bench/benchlib.sh
need_built "$build" "$cli" "$fixtures"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-convert.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$fixtures" --make-collection "$scratch/disks" "$count" >/dev/null
# The collection's few disks that are no TR-DOS disk are refused: no archive.
"$cli" convert -r --to scl "$scratch/disks" --into "$scratch/scl" >/dev/null 2>&1 || true
mapfile -t archives < <(find "$scratch/scl" -name '*.scl' | LC_ALL=C sort | head -n "$count")
n=${#archives[@]}
cat "${archives[@]}" >/dev/null # into the page cache

# Wall and processor seconds (user + system, the programs run included) of
# a loop, as "wall cpu": on a busy shared machine the wall time also counts
# the waits for a core.
timed() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.2f %.2f", $1, $2 + $3}'
}
copies() {
    rm -rf "$scratch/cp" && mkdir "$scratch/cp"
    local i=0
    for a in "${archives[@]}"; do cp "$a" "$scratch/cp/$((i++)).trd"; done
}
singles() {
    rm -rf "$scratch/one" && mkdir "$scratch/one"
    local i=0
    for a in "${archives[@]}"; do "$cli" convert "$a" "$scratch/one/$((i++)).trd"; done
}
folder() {
    rm -rf "$scratch/all"
    "$cli" convert -r --to trd "$scratch/scl" --into "$scratch/all"
}

read -r cw cc <<<"$(timed copies)"
read -r sw sc <<<"$(timed singles)"
read -r fw fc <<<"$(timed folder)"
written=$(find "$scratch/one" -name '*.trd' | wc -l)
mib=$(du -sm "$scratch/all" | cut -f1)
each() { awk -v t="$1" -v n="$n" 'BEGIN {printf "%.2f", t * 1000 / n}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
printf 'SCL -> .trd, %d archives (%d written one by one, %d MiB of .trd in all):\n' "$n" "$written" "$mib"
printf '                                   wall s   cpu s   ms each   x cp (wall, cpu)\n'
printf '  cp, one process each            %7s %7s %9s\n' "$cw" "$cc" "$(each "$cw")"
printf '  convert, one process each       %7s %7s %9s   %s, %s\n' "$sw" "$sc" "$(each "$sw")" \
    "$(ratio "$sw" "$cw")" "$(ratio "$sc" "$cc")"
printf '  convert -r, one process         %7s %7s %9s   %s, %s\n' "$fw" "$fc" "$(each "$fw")" \
    "$(ratio "$fw" "$cw")" "$(ratio "$fc" "$cc")"
