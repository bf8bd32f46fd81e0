#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting of every source, builds,
# and runs every test through CTest: the
# normal build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer included), then each fuzzer
# briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/build.sh dev
ctest --preset dev -j"$(nproc)"
bash scripts/build.sh asan
ctest --preset asan -j"$(nproc)"
bash scripts/fuzz.sh "${QUILLVANE_FUZZ_SECONDS:-30}"
