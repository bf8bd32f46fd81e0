#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source the project tracks (or is about to add) differs
# from what clang-format makes of it with the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
((${#sources[@]})) || exit 0
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "Formatting differs: run clang-format -i on the files above." >&2
    exit 1
fi
echo "formatting ok (${#sources[@]} files)"
