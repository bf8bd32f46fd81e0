#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quillvane-cli's start-up and the opening of large files: `show` of a
# 255-sector code file (hex rows) and of a 40 KiB BASIC program (the
# listing), next to the bare `quillvane-cli --version`. Median of many
# runs, output to /dev/null. Prints figures; never fails on timing.
#
#     bash bench/cli.sh [runs] [build folder]      (defaults: 50, build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
build=${2:-build/dev}
cli=$build/src/cli/quillvane-cli
fixtures=$build/bench/bench_clifixtures
source bench/benchlib.sh
need_built "$build" "$cli" "$fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixtures" --make-files "$work" >/dev/null
image=$work/bench.trd

median_ms() {
    local times=() t0 t1
    for _ in $(seq 1 "$runs"); do
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

"$cli" --version >/dev/null # warm the caches
version=$(median_ms "$cli" --version)
code=$(median_ms "$cli" show "$image" code.C)
basic=$(median_ms "$cli" show "$image" prog.B)
rows=$("$cli" show "$image" code.C | wc -l)
lines=$("$cli" show "$image" prog.B | wc -l)
printf 'quillvane-cli, median of %d runs:\n' "$runs"
printf '  --version (bare start)                      %8s ms\n' "$version"
printf '  show code.C (65,280 bytes, %4d hex rows)    %8s ms   (%s x the bare start)\n' "$rows" "$code" \
    "$(awk -v a="$code" -v b="$version" 'BEGIN {printf "%.2f", a / b}')"
printf '  show prog.B (40 KiB BASIC, %4d lines)       %8s ms   (%s x the bare start)\n' "$lines" "$basic" \
    "$(awk -v a="$basic" -v b="$version" 'BEGIN {printf "%.2f", a / b}')"
