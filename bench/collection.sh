#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `quillvane-cli index` over a collection of zipped standard 640 KiB images
# (one image to an archive, as collections keep them) against `unzip -p`
# reading every image to /dev/null, both from the page cache; then an index
# run with nothing changed, and name searches. Goals: indexing within 3
# times unzip's time, a run with nothing changed under 2 s, a name search
# under 50 ms. Then, on collections of 2,000 and 20,000 zipped disks as
# full as real ones (bench_collection --make-full), index and index
# --thumbnails against bench_inflate, one process that only inflates every
# image and computes the three hashes the index records. Goals: index at
# most 1.0 times bench_inflate's wall time, with thumbnails at most 1.5
# times. Prints figures; never fails on timing. The collections are built
# in a scratch folder and removed at the end.
#
#     bash bench/collection.sh [images] [build folder] [full counts]
#         (defaults: 20000, build/dev, "2000 20000")
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20000}
build=${2:-build/dev}
full_counts=${3:-2000 20000}
cli=$build/src/cli/quillvane-cli
bench=$build/bench/bench_collection
inflate=$build/bench/bench_inflate
source bench/benchlib.sh
need_built "$build" "$cli" "$bench" "$inflate"
command -v unzip >/dev/null || { echo "needs unzip (apt-get install unzip)" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillvane-index.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

t0=$(date +%s%N)
"$bench" --make "$scratch/disks" "$count"
t1=$(date +%s%N)
echo "  built in $(((t1 - t0) / 1000000)) ms"

# unzip takes a wildcard of archives: one process per folder of 1000.
run_unzip() { for d in "$scratch"/disks/*/; do unzip -qq -p "$d*.zip" >/dev/null; done; }
run_index() {
    rm -f "$scratch/index.sqlite"
    "$cli" index --db "$scratch/index.sqlite" "$scratch/disks" >"$scratch/index.txt"
}
run_again() { "$cli" index --db "$scratch/index.sqlite" "$scratch/disks" >"$scratch/again.txt"; }
run_find() { "$cli" find --db "$scratch/index.sqlite" elite >/dev/null; }
export -f run_unzip run_index run_again run_find
export scratch cli

# Warm the page cache with both, so neither pays for the disk.
run_unzip
run_index
read -r unzip_wall unzip_cpu <<<"$(best_of_3 run_unzip)"
read -r index_wall index_cpu <<<"$(best_of_3 run_index)"
read -r again_wall again_cpu <<<"$(best_of_3 run_again)"
read -r find_wall find_cpu <<<"$(best_of_3 run_find)"

bytes=$(du -sb "$scratch/disks" | cut -f1)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0 && a != "n/a") printf "%.2f", a / b; else print "n/a"}'; }
printf '%d zipped images (%d MiB of archives) from the page cache, best of 3:\n' "$count" $((bytes / 1048576))
printf '                                          wall s    cpu s\n'
printf '  unzip -p > /dev/null                 %9s %8s\n' "$unzip_wall" "$unzip_cpu"
printf '  quillvane-cli index (new database)   %9s %8s   %s x unzip by wall time, %s by cpu (goal: 3 or less)\n' \
    "$index_wall" "$index_cpu" "$(ratio "$index_wall" "$unzip_wall")" "$(ratio "$index_cpu" "$unzip_cpu")"
printf '  quillvane-cli index, nothing changed %9s %8s   (goal: under 2 s)\n' "$again_wall" "$again_cpu"
printf '  quillvane-cli find elite             %9s %8s   (the whole process)\n' "$find_wall" "$find_cpu"
printf '  index: %s' "$(cat "$scratch/index.txt")"
printf '\n  database: %d MiB\n' $(($(stat -c %s "$scratch/index.sqlite") / 1048576))
"$build/bench/bench_collection" --find "$scratch/index.sqlite" elite elite.C 'el*' 'type:B' \
    'title:disk12345' 'boot type:B' 'hash:0123abcd'

# Full disks: the index on every core against one process's inflating and
# hashing, without and with thumbnails.
rm -rf "$scratch/disks" "$scratch/index.sqlite"
run_inflate() { "$inflate" "$scratch/full" >"$scratch/inflate.txt"; }
run_full() {
    rm -f "$scratch/full.sqlite"
    "$cli" index --db "$scratch/full.sqlite" "$scratch/full" >"$scratch/full.txt"
}
run_thumbs() {
    rm -rf "$scratch/full.sqlite" "$scratch/cache"
    XDG_CACHE_HOME="$scratch/cache" "$cli" index --thumbnails --db "$scratch/full.sqlite" \
        "$scratch/full" >"$scratch/thumbs.txt"
}
export -f run_inflate run_full run_thumbs
export inflate
printf '\nDisks as full as real ones (code, text, packed data, screens), zipped one to an\n'
printf 'archive, on %d cores:\n' "$(nproc)"
for n in $full_counts; do
    rm -rf "$scratch/full" "$scratch/cache" "$scratch/full.sqlite"
    "$bench" --make-full "$scratch/full" "$n"
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    run_inflate
    run_full
    read -r inflate_wall inflate_cpu <<<"$(best_of_3 run_inflate)"
    read -r full_wall full_cpu <<<"$(best_of_3 run_full)"
    read -r thumbs_wall thumbs_cpu <<<"$(best_of_3 run_thumbs)"
    fbytes=$(du -sb "$scratch/full" | cut -f1)
    printf '%d images (%d MiB of archives; load %s), best of 3:\n' "$n" $((fbytes / 1048576)) "$load"
    printf '                                          wall s    cpu s\n'
    printf '  bench_inflate (inflate, 3 hashes)    %9s %8s   %s\n' "$inflate_wall" "$inflate_cpu" "$(cat "$scratch/inflate.txt")"
    printf '  quillvane-cli index                  %9s %8s   %s x bench_inflate by wall time (goal: 1.0 or less)\n' \
        "$full_wall" "$full_cpu" "$(ratio "$full_wall" "$inflate_wall")"
    printf '  quillvane-cli index --thumbnails     %9s %8s   %s x bench_inflate by wall time (goal: 1.5 or less)\n' \
        "$thumbs_wall" "$thumbs_cpu" "$(ratio "$thumbs_wall" "$inflate_wall")"
    printf '  index --thumbnails: %s' "$(cat "$scratch/thumbs.txt")"
    printf '\n'
done
