#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Thumbnails as a file manager asks for them, one process each: 1,000
# standard 640 KiB images without a screen (their map) and the demo image
# (its loading screen) 1,000 times, next to `quillvane-cli --version` run
# as often. The goal: a thumbnail costs at most 1.5 times what starting
# the program costs. The runs are made in rounds, each running a share of
# every kind in a rotating order, so drift on a shared machine hits all
# alike. Prints figures; never fails on timing.
#
#     bash bench/thumbnail.sh [count] [size] [build folder] [rounds]
#     (defaults: 1000, 256, build/dev, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
size=${2:-256}
build=${3:-build/dev}
rounds=${4:-10}
cli=$build/src/cli/quillvane-cli
fixtures=$build/bench/bench_clifixtures
source bench/benchlib.sh
need_built "$build" "$cli" "$fixtures"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-thumbnails.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$fixtures" --make-collection "$scratch/disks" "$count" >/dev/null
# Only disks: the collection's .bslist files are no images.
mapfile -t disks < <(find "$scratch/disks" -name '*.trd' | LC_ALL=C sort | head -n "$count")
demo=examples/demo.trd
cat "${disks[@]}" "$demo" >/dev/null # into the page cache

# Wall and processor seconds (user + system, the programs run included) of
# a loop, as "wall cpu": on a busy shared machine the wall time also counts
# the waits for a core.
timed() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.3f %.3f", $1, $2 + $3}'
}
# Round r of `rounds` runs the disks r, r + rounds, r + 2 * rounds, ...
n=${#disks[@]}
versions() { local i; for ((i = $1; i < n; i += rounds)); do "$cli" --version >/dev/null; done; }
# One collection disk in 500 is no TR-DOS disk: it is refused, as it should be.
maps() {
    local i
    for ((i = $1; i < n; i += rounds)); do
        "$cli" thumbnail -s "$size" "${disks[$i]}" "$scratch/t.png" || true
    done
}
screens() {
    local i
    for ((i = $1; i < n; i += rounds)); do "$cli" thumbnail -s "$size" "$demo" "$scratch/t.png"; done
}

vw=0 vc=0 mw=0 mc=0 sw=0 sc=0
add() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a + b}'; }
kinds=(versions maps screens)
for ((r = 0; r < rounds; ++r)); do
    for ((k = 0; k < 3; ++k)); do
        kind=${kinds[$(((r + k) % 3))]}
        read -r w c <<<"$(timed "$kind" "$r")"
        case $kind in
        versions) vw=$(add "$vw" "$w") vc=$(add "$vc" "$c") ;;
        maps) mw=$(add "$mw" "$w") mc=$(add "$mc" "$c") ;;
        screens) sw=$(add "$sw" "$w") sc=$(add "$sc" "$c") ;;
        esac
    done
done
each() { awk -v t="$1" -v n="$n" 'BEGIN {printf "%.2f", t * 1000 / n}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf 'quillvane-cli, %d runs each in %d rounds, %dx%d thumbnails:\n' "$n" "$rounds" "$size" "$size"
printf '                                   wall s   cpu s   ms each   x --version (wall, cpu)\n'
printf '  --version (the bare start)      %7s %7s %9s\n' "$vw" "$vc" "$(each "$vw")"
printf '  thumbnail, map (640 KiB disks)  %7s %7s %9s   %s, %s\n' "$mw" "$mc" "$(each "$mw")" \
    "$(ratio "$mw" "$vw")" "$(ratio "$mc" "$vc")"
printf '  thumbnail, loading screen       %7s %7s %9s   %s, %s\n' "$sw" "$sc" "$(each "$sw")" \
    "$(ratio "$sw" "$vw")" "$(ratio "$sc" "$vc")"
printf '  goal                                                      <= 1.50 (wall)\n'
