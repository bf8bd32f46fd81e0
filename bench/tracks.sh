#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quillvane-cli tracks on the heaviest UDI the reader takes: 510 tracks of
# 65,535 bytes packed with 6,553 ID fields each (3.3 million sectors, 62
# MiB with its extra header), next to `list` of the same file, which reads
# it the same way and prints only the catalogue. Best of three, output to
# /dev/null, with the output's size. Prints figures; never fails on timing.
#
#     bash bench/tracks.sh [build folder]      (default: build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cli=$build/src/cli/quillvane-cli
fixtures=$build/bench/bench_clifixtures
source bench/benchlib.sh
need_built "$build" "$cli" "$fixtures"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
image=$scratch/packed.udi
"$fixtures" --make-packed-udi "$image" >/dev/null
export cli image

run_list() { "$cli" list "$image" >/dev/null; }
run_tracks() { "$cli" tracks "$image" >/dev/null; }
run_json() { "$cli" tracks --json "$image" >/dev/null; }
export -f run_list run_tracks run_json

list=$(best_of_3 run_list)
tracks=$(best_of_3 run_tracks)
json=$(best_of_3 run_json)
tracks_mb=$("$cli" tracks "$image" | wc -c | awk '{printf "%.0f", $1 / 1e6}')
json_mb=$("$cli" tracks --json "$image" | wc -c | awk '{printf "%.0f", $1 / 1e6}')
rss=$(/usr/bin/time -f '%M' "$cli" tracks --json "$image" 2>&1 >/dev/null | tail -1)

ratio() { awk -v a="${1%% *}" -v b="${list%% *}" 'BEGIN {printf "%.2f", a / b}'; }
printf 'quillvane-cli on a packed UDI (%s MiB, 510 tracks x 6,553 IDs), best of 3, wall and cpu s:\n' \
    "$(du -m "$image" | cut -f1)"
printf '  list                            %s\n' "$list"
printf '  tracks          (%4s MB out)   %s   (%s x list)\n' "$tracks_mb" "$tracks" "$(ratio "$tracks")"
printf '  tracks --json   (%4s MB out)   %s   (%s x list; %s KiB resident at most)\n' \
    "$json_mb" "$json" "$(ratio "$json")" "$rss"
