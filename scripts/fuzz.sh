#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The libFuzzer targets (tests/fuzz/fuzz_*.cpp, built by the `fuzz` preset
# with clang) in one of two modes, through the same loop over the targets:
#
#     bash scripts/fuzz.sh [seconds-per-target]   # explore (default 30 s each)
#     bash scripts/fuzz.sh --replay               # what scripts/test.sh runs
#
# Explore looks for new faults. Each target runs for the given time from a
# random seed, on its own corpus in build/fuzz/corpus/<target>, which grows
# from run to run, fed with the committed inputs and with seeds made from the
# demo image and from the shared real images (../shared/images) where
# present. Before finishing a change to a parser (images, archives, Hobeta
# files, bad-sector lists, BASIC, screens, text, the disassembler, the disk
# check, the archives a collection is read from), run it for some minutes,
# e.g. `bash scripts/fuzz.sh 120`. What it finds is kept in
# build/fuzz/findings/<target>/; commit each finding into
# tests/fuzz/regressions/<target>/ together with its fix, so that every later
# test run replays it (`build/fuzz/tests/fuzz/<target> -minimize_crash=1
# -runs=20000 <file>` shrinks one first).
#
# Replay gives the same answer every time on a given machine, so that a green
# run means the same thing each time. Each target runs every committed input
# once and whole (tests/fuzz/seeds/<target>/ and the past findings in
# tests/fuzz/regressions/<target>/), then a fixed number of mutated inputs
# (the table below) from a fixed seed, in one process, from a fresh corpus of
# committed files only: those inputs and the seeds made from
# examples/demo.trd, nothing accumulated and nothing machine-local.
#
# Both modes print one line per target and exit 1 on any finding. A target's
# extra libFuzzer flags (tests/fuzz/<target>.args, e.g. -max_len) apply to
# its mutated inputs in both.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=explore
seconds=30
case "${1:-}" in
--replay) mode=replay ;;
'') ;;
*)
    if [[ ! $1 =~ ^[0-9]+$ ]] || ((10#$1 == 0)); then
        echo "usage: bash scripts/fuzz.sh [seconds-per-target | --replay]" >&2
        exit 2
    fi
    seconds=$((10#$1))
    ;;
esac

# Mutated inputs per target in replay: five to ten seconds each on the
# shared 2-core development machine while others build, so that the whole
# step takes one to two minutes. A target missing here gets the default.
declare -A replay_runs=(
    [fuzz_archive]=12000
    [fuzz_badlist]=150000
    [fuzz_basic]=90000
    [fuzz_boot]=10000
    [fuzz_check]=15000
    # Archives through libarchive, each image member opened as a disk.
    [fuzz_collection]=100000
    # Reads, writes both forms and reads each back with its disk check.
    [fuzz_convert]=12000
    # Up to 24 edits of a whole disk per input, each checked and undone.
    [fuzz_edit]=1500
    [fuzz_fdi]=160000
    [fuzz_image]=250000
    [fuzz_map]=12000
    [fuzz_physical]=20000
    # A thumbnail cache's PNG file: most inputs end at the chunk lengths.
    [fuzz_png]=600000
    [fuzz_screen]=2500
    # Reads most inputs twice, plain and compressed, and gets some 30 s.
    [fuzz_teledisk]=8000
    [fuzz_text]=100000
    [fuzz_udi]=25000
    # Disassembles, writes and checks every listing whole: some 20 s.
    [fuzz_z80]=7000
)
replay_default=20000
replay_seed=1

mkdir -p build/fuzz
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j"$(nproc)"; } \
    >build/fuzz/build.log 2>&1; then
    tail -n 20 build/fuzz/build.log
    echo "fuzz build failed; the whole output is in build/fuzz/build.log" >&2
    exit 1
fi
bin=build/fuzz/tests/fuzz
work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work"
if [ "$mode" = replay ]; then
    export QT_HASH_SEED=0 # no per-process hash seed: the same paths every run
fi

# Seeds in each target's input layout, made from disk images: the demo image
# always, the shared real images only when exploring.
images=(examples/demo.trd)
if [ "$mode" = explore ]; then
    for f in ../shared/images/*.trd; do [ -f "$f" ] && images+=("$f"); done
fi
derived=$work/derived
mkdir -p "$derived/fuzz_archive" "$derived/fuzz_image" "$derived/fuzz_badlist" "$derived/fuzz_map"
n=0
for img in "${images[@]}"; do
    n=$((n + 1))
    { printf '\x00'; head -c 16384 "$img"; } >"$derived/fuzz_archive/$n" # as disk.trd, cut short
    { printf '\x01\x00\x00\x00\x00\x00\x00\x00'; head -c 4096 "$img"; } >"$derived/fuzz_image/$n"
    { printf '\x00\xa0\x0a\x00\x00\x00\x00\x00'; head -c 4096 "$img"; } >"$derived/fuzz_image/$n-size"
    { printf '\x03\x00\x20\x00\x40\x00\x10\x00\x30\x00'; head -c 2048 "$img"; } >"$derived/fuzz_map/$n"
done
{ printf '\x03'; cat examples/demo.bslist; } >"$derived/fuzz_badlist/demo"
printf '\x01 105\r\nwxyz\n0A0F0B01\rA000\n1G05' >"$derived/fuzz_badlist/edge"

# A fresh folder of the target's committed inputs and derived seeds.
fill_corpus() {
    local dir=$1 f kind
    mkdir -p "$dir"
    for f in "${committed[@]}"; do
        kind=${f#tests/fuzz/}
        cp "$f" "$dir/${kind%%/*}-$(basename "$f")"
    done
    if [ -d "$derived/$target" ]; then
        for f in "$derived/$target"/*; do cp "$f" "$dir/derived-$(basename "$f")"; done
    fi
}

# The coverage figures of libFuzzer's last status line.
read_figures() {
    local line
    line=$(grep -aE '^#[0-9]+' "$1" | tail -n 1 || true)
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")
    units=$(sed -nE 's/.* corp: ([0-9]+)\/.*/\1/p' <<<"$line")
    execs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$' || echo 0)
}

# The lines that say what was found, and where the input and the log are.
show_finding() {
    grep -ahE '^==[0-9]+==ERROR|^SUMMARY|runtime error|Test unit written to' "$@" |
        head -n 6 || true
    echo "    log: $*"
}

replay_target() {
    local findings=$work/findings/$target log=$work/$target.log inputs_log=$work/$target.inputs.log
    local runs=${replay_runs[$target]:-$replay_default} rc=0
    mkdir -p "$findings"
    # Every committed input once, whole: no -max_len here, so none is cut.
    if ((${#committed[@]})); then
        "$exe" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" "${committed[@]}" \
            >"$inputs_log" 2>&1 || rc=$?
    fi
    cov='' ft='' units='' execs=0
    if [ "$rc" -eq 0 ]; then
        fill_corpus "$work/corpus/$target"
        # A fixed seed and number of runs, one process, nothing reread from
        # disk; -use_cmp=0 because the values libFuzzer splices in from the
        # code's comparisons include addresses, which differ between runs.
        "$exe" -seed="$replay_seed" -runs="$runs" -use_cmp=0 -reload=0 -max_len=8192 \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
            "${extra[@]}" "$work/corpus/$target" >"$log" 2>&1 || rc=$?
        read_figures "$log"
    fi
    found=$(find "$findings" -type f | wc -l)
    if [ "$rc" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
    printf '%-13s %3d inputs + %7d runs   cov %5s  ft %6s  corpus %5s   %d findings\n' \
        "$target" "${#committed[@]}" "$execs" "${cov:--}" "${ft:--}" "${units:--}" "$found"
    if [ "$found" -ne 0 ]; then
        if [ -s "$log" ]; then show_finding "$log"; else show_finding "$inputs_log"; fi
    fi
}

explore_target() {
    local corpus=build/fuzz/corpus/$target findings=build/fuzz/findings/$target
    local log=$work/$target.log rc=0 before older
    mkdir -p "$corpus" "$findings"
    fill_corpus "$work/seeds/$target"
    before=$(find "$findings" -type f | wc -l)
    "$exe" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" "${extra[@]}" \
        "$corpus" "$work/seeds/$target" >"$log" 2>&1 || rc=$?
    read_figures "$log"
    found=$(($(find "$findings" -type f | wc -l) - before))
    if [ "$rc" -ne 0 ] && [ "$found" -le 0 ]; then found=1; fi
    older=''
    if [ "$before" -ne 0 ]; then older="  ($before earlier in $findings)"; fi
    printf '%-13s %4ss %10s executions   cov %5s  ft %6s  corpus %5s   %d findings%s\n' \
        "$target" "$seconds" "$execs" "${cov:--}" "${ft:--}" "${units:--}" "$found" "$older"
    if [ "$found" -ne 0 ]; then show_finding "$log"; fi
}

if [ "$mode" = replay ]; then
    echo "fuzz replay: committed inputs, then a fixed number of runs from seed $replay_seed"
fi
status=0
for exe in "$bin"/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue # not the build's *_autogen folders
    target=$(basename "$exe")
    mapfile -t committed < <(find "tests/fuzz/seeds/$target" "tests/fuzz/regressions/$target" \
        -type f 2>/dev/null | LC_ALL=C sort)
    extra=()
    if [ -f "tests/fuzz/$target.args" ]; then read -r -a extra <"tests/fuzz/$target.args"; fi
    "${mode}_target"
    if [ "$found" -ne 0 ]; then status=1; fi
done
exit "$status"
