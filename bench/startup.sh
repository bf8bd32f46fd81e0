#!/usr/bin/env bash
# Start-up to the first painted window: the viewer with a standard image
# against a bare Qt window, in a private Xvfb, median of many runs.
#
#     bash bench/startup.sh [runs] [image]
source "$(dirname "$0")/../tests/e2e/xvfb-lib.sh"
cd "$(dirname "$0")/.."
runs=${1:-40}
image=${2:-examples/demo.trd}
bin=build/dev/bench/bench_startup
[ -x "$bin" ] || { echo "build first: bash scripts/build.sh"; exit 1; }
e2e_start_x

median_ms() {
    local times=() t0 t1
    for _ in $(seq 1 "$runs"); do
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

"$bin" bare >/dev/null 2>&1 # warm the caches
bare=$(median_ms "$bin" bare)
viewer=$(median_ms "$bin" viewer "$image")
ratio=$(awk -v a="$viewer" -v b="$bare" 'BEGIN {printf "%.2f", a / b}')
printf 'start-up to first paint (median of %d, Xvfb):\n' "$runs"
printf '  bare Qt window            %8s ms\n' "$bare"
printf '  viewer with %-12s %8s ms   (%s x the bare window; goal 1.3)\n' "$(basename "$image")" "$viewer" "$ratio"
