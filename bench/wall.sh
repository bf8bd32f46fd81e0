#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The collection window's wall at 20,000 results under a real X server
# (a private Xvfb): filled and scrolled end to end, the longest and the
# median frame on the UI thread against a plain icon-mode list (see
# bench/bench_wall.cpp). Prints figures; never fails on timing.
#
#     bash bench/wall.sh [results] [build folder]   (defaults: 20000, build/dev)
source "$(dirname "$0")/../tests/e2e/xvfb-lib.sh"
cd "$(dirname "$0")/.."
count=${1:-20000}
build=${2:-build/dev}
source bench/benchlib.sh
need_built "$build" "$build/bench/bench_wall"
e2e_start_x
"$build/bench/bench_wall" "$count"
