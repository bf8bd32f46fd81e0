#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the viewer with a standard image against the floor: the least
# a Qt window with the viewer's kinds of controls costs (bench_startup
# floor), with an empty window (bench_startup empty) as a second reference.
# Every program stops once its window is painted and the event loop is idle
# and prints its own figures (src/app/firstpaint.h); the viewer does so when
# QUILLVANE_EXIT_AFTER_FIRST_PAINT=1. In each round the three run one after
# another, in a rotating order, so drift on a shared machine hits all alike.
#
#     bash bench/startup.sh [rounds] [image]
#     BUILD=build/h-startup bash bench/startup.sh 40
#
# Figures per program: the wall time from launch to the first paint (of the
# map, for the viewer), the CPU time of all threads until idle, and the peak
# resident memory; medians with the 25th-75th percentiles. The ratios are
# medians of the per-round ratios, so each compares runs made side by side.
source "$(dirname "$0")/../tests/e2e/xvfb-lib.sh"
cd "$(dirname "$0")/.."
rounds=${1:-40}
image=${2:-examples/demo.trd}
build=${BUILD:-build/dev}
floor_bin=$build/bench/bench_startup
viewer_bin=$build/src/app/quillvane
for b in "$floor_bin" "$viewer_bin"; do
    [ -x "$b" ] || { echo "build first: $b is missing (BUILD=$build)"; exit 1; }
done
[ -f "$image" ] || { echo "no image $image"; exit 1; }
e2e_start_x

runs="$E2E_TMP/runs"
: >"$runs"

# One start: appends "round name wall_ms cpu_ms rss_kib" to $runs.
start_once() {
    local round=$1 name=$2 out t0
    shift 2
    t0=$EPOCHREALTIME
    out=$(QUILLVANE_EXIT_AFTER_FIRST_PAINT=1 timeout 30 "$@" 2>/dev/null | grep "^first-paint " || true)
    [ -n "$out" ] || { echo "no first-paint line from: $*" >&2; exit 1; }
    awk -v r="$round" -v n="$name" -v t0="$t0" -v line="$out" 'BEGIN {
        split(line, f, " ")
        for (i = 2; i in f; ++i) { split(f[i], kv, "="); v[kv[1]] = kv[2] }
        printf "%d %s %.3f %.3f %d\n", r, n, v["paint_ns"] / 1e6 - t0 * 1e3,
               v["cpu_us"] / 1e3, v["maxrss_kib"]
    }' >>"$runs"
}

names=(empty floor viewer)
start_by_name() {
    case $2 in
    empty) start_once "$1" empty "$floor_bin" empty ;;
    floor) start_once "$1" floor "$floor_bin" floor ;;
    viewer) start_once "$1" viewer "$viewer_bin" "$image" ;;
    esac
}

# Warm the page and font caches; these runs are not counted.
for n in "${names[@]}"; do start_by_name 0 "$n"; done
: >"$runs"

for ((r = 1; r <= rounds; ++r)); do
    for ((k = 0; k < 3; ++k)); do
        start_by_name "$r" "${names[$(((r + k) % 3))]}"
    done
done

awk -v rounds="$rounds" -v image="$(basename "$image")" '
function sortn(a, n,    i, j, t) {
    for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
}
function pct(a, n, p,    x, lo) {
    x = 1 + (n - 1) * p; lo = int(x)
    return lo >= n ? a[n] : a[lo] + (x - lo) * (a[lo + 1] - a[lo])
}
function stat(vals, n, fmt,    s, i) {
    for (i = 1; i <= n; ++i) s[i] = vals[i]
    sortn(s, n)
    return sprintf(fmt " (" fmt "-" fmt ")", pct(s, n, 0.5), pct(s, n, 0.25), pct(s, n, 0.75))
}
function median(vals, n,    s, i) {
    for (i = 1; i <= n; ++i) s[i] = vals[i]
    sortn(s, n)
    return pct(s, n, 0.5)
}
{ wall[$2, $1] = $3; cpu[$2, $1] = $4; rss[$2, $1] = $5 / 1024 }
END {
    split("empty floor viewer", prog, " ")
    label["empty"] = "empty window"
    label["floor"] = "floor (same controls)"
    label["viewer"] = "quillvane " image
    printf "start-up until painted and idle: %d rounds, alternating, Xvfb\n", rounds
    printf "median (25th-75th percentile)\n\n"
    printf "%-26s %-26s %-26s %s\n", "", "wall to first paint, ms", "CPU until idle, ms", "peak memory, MiB"
    for (p = 1; p <= 3; ++p) {
        n = prog[p]
        for (r = 1; r <= rounds; ++r) { w[r] = wall[n, r]; c[r] = cpu[n, r]; m[r] = rss[n, r] }
        printf "%-26s %-26s %-26s %s\n", label[n], stat(w, rounds, "%.1f"), stat(c, rounds, "%.1f"),
               stat(m, rounds, "%.1f")
    }
    printf "\n"
    for (q = 1; q <= 2; ++q) {
        base = q == 1 ? "floor" : "empty"
        for (r = 1; r <= rounds; ++r) {
            wr[r] = wall["viewer", r] / wall[base, r]
            cr[r] = cpu["viewer", r] / cpu[base, r]
            md[r] = rss["viewer", r] - rss[base, r]
        }
        printf "%-26s %-26s %-26s %s\n", "quillvane / " base, stat(wr, rounds, "%.2f") " x",
               stat(cr, rounds, "%.2f") " x", stat(md, rounds, "%+.1f") " MiB"
        if (base == "floor")
            printf "%-26s %-26s %-26s %s\n", "  goal", "<= 1.20 x", "<= 1.10 x", "<= +3.0 MiB"
    }
}' "$runs"
