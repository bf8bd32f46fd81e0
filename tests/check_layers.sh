#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a library includes a header of one it must not build on, so
# that dependencies keep going one way. Each library folder under src/ is
# listed with the folders it may include from; a folder not listed fails
# too, so a new library states where it stands.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src"
image="image/plumbing image/formats image/operations"
declare -A allowed=(
  [image/plumbing]="image/plumbing"
  [image/formats]="image/plumbing image/formats"
  [image/operations]="$image"
  [content]="$image content"
  [mapview]="$image mapview"
  [collection]="$image content collection"
  [words]="$image content words"
  [document]="$image content collection words document"
  [mount]="$image content words document mount"
  [about]="about"
  [app]="$image content mapview collection words document about app"
  [cli]="$image content collection words document mount cli"
)
status=0
while IFS= read -r -d '' file; do
  dir=$(dirname "$file")
  dir=${dir#./}
  lib=$dir
  [[ $lib == image/* ]] || lib=${lib%%/*}
  if [[ -z ${allowed[$lib]+set} ]]; then
    echo "$file: the library $lib is not listed in tests/check_layers.sh" >&2
    status=1
    continue
  fi
  while IFS= read -r inc; do
    target=${inc%/*}
    [[ $target == image/*/* ]] && target=${target%/*}
    [[ $target == image/* ]] || target=${target%%/*}
    if [[ " ${allowed[$lib]} " != *" $target "* ]]; then
      echo "$file includes $inc: $lib does not build on $target" >&2
      status=1
    fi
  done < <(sed -nE 's/^#include "([a-z0-9_]+\/[^"]+)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -print0 -o -name '*.h' -print0 -o -name '*.h.in' -print0)
((status == 0)) && echo "layers ok"
exit $status
