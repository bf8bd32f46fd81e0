#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets and runs each for the given number of
# seconds (default 30), seeded from the demo image and the shared real
# images. Prints executions and findings per target; exits 1 on a finding.
#
#     bash scripts/fuzz.sh [seconds-per-target]
#
# Crashing inputs are kept in build/fuzz/findings/<target>/; add each one to
# the normal tests before fixing it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null
bin=build/fuzz/tests/fuzz
work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work"

# Seeds in each target's input layout.
images=(examples/demo.trd)
for f in ../shared/images/*.trd; do [ -f "$f" ] && images+=("$f"); done
mkdir -p "$work/seeds/fuzz_image" "$work/seeds/fuzz_badlist" "$work/seeds/fuzz_map"
n=0
for img in "${images[@]}"; do
    n=$((n + 1))
    { printf '\x01\x00\x00\x00\x00\x00\x00\x00'; head -c 4096 "$img"; } >"$work/seeds/fuzz_image/$n"
    { printf '\x00\xa0\x0a\x00\x00\x00\x00\x00'; head -c 4096 "$img"; } >"$work/seeds/fuzz_image/$n-size"
    { printf '\x03\x00\x20\x00\x40\x00\x10\x00\x30\x00'; head -c 2048 "$img"; } >"$work/seeds/fuzz_map/$n"
done
{ printf '\x03'; cat examples/demo.bslist; } >"$work/seeds/fuzz_badlist/demo"
printf '\x01 105\r\nwxyz\n0A0F0B01\rA000\n1G05' >"$work/seeds/fuzz_badlist/edge"

# Every target built; committed seeds (tests/fuzz/seeds/<target>/) and extra
# libFuzzer flags (tests/fuzz/<target>.args) join in where a target has them.
status=0
for exe in "$bin"/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue # not the build's *_autogen folders
    target=$(basename "$exe")
    mkdir -p "$work/seeds/$target"
    if [ -d "tests/fuzz/seeds/$target" ]; then cp -r "tests/fuzz/seeds/$target/." "$work/seeds/$target/"; fi
    extra=()
    if [ -f "tests/fuzz/$target.args" ]; then read -r -a extra <"tests/fuzz/$target.args"; fi
    corpus="build/fuzz/corpus/$target"
    findings="build/fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$work/$target.log"
    set +e
    "$bin/$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" "${extra[@]}" \
        "$corpus" "$work/seeds/$target" >"$log" 2>&1
    rc=$?
    set -e
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    crashes=$(find "$findings" -type f | wc -l)
    printf '%-13s %4ss  %10s executions  %d findings  (exit %d)\n' "$target" "$seconds" "$execs" "$crashes" "$rc"
    if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        status=1
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -n 5 || true
    fi
done
exit "$status"
