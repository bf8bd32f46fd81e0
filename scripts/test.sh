#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting of every source, builds,
# and runs every test through CTest: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# included). Last, every fuzz target's replay: its committed inputs and past
# findings, then a fixed number of inputs from a fixed seed, so that every run
# gives the same answer. Open-ended fuzzing is the separate
# `bash scripts/fuzz.sh [seconds]`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/build.sh dev
ctest --preset dev -j"$(nproc)"
bash scripts/build.sh asan
ctest --preset asan -j"$(nproc)"
bash scripts/fuzz.sh --replay
