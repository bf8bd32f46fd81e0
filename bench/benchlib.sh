# SPDX-License-Identifier: MIT
# Sourced by the shell benchmarks.
#
# need_built BUILD EXE...: stops with how to build them unless every EXE
# is there to run.
need_built() {
    local build=$1 exe
    shift
    for exe in "$@"; do
        if [ ! -x "$exe" ]; then
            echo "build first: cmake --build $build --target $(basename -a "$@" | tr '\n' ' ')" >&2
            exit 1
        fi
    done
}

# best_of_3 CMD runs the exported shell
# function CMD three times and prints the best by wall time, as "wall cpu"
# in seconds; the processor time (user + system, children included) is
# there too because on a busy shared machine the wall time also counts the
# waits for a core. Needs $scratch, a folder for the timing file.
best_of_3() {
    local best="" line
    for _ in 1 2 3; do
        if [ -x /usr/bin/time ]; then
            /usr/bin/time -f '%e %U %S' -o "$scratch/time" bash -c "$1"
            line=$(awk '{printf "%.3f %.3f", $1, $2 + $3}' "$scratch/time")
        else
            local t0 t1
            t0=$(date +%s%N)
            bash -c "$1"
            t1=$(date +%s%N)
            line=$(awk -v ns=$((t1 - t0)) 'BEGIN {printf "%.3f n/a", ns / 1e9}')
        fi
        if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN {exit !(a < b)}'; then
            best=$line
        fi
    done
    echo "$best"
}
