#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a temporary prefix and checks what a desktop needs: the
# program, its translations, menu entry, icon, file types, AppStream entry
# and user guide.
set -euo pipefail
BUILD=$1 MIMECHECK=$2 SOURCE=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$prefix" >/dev/null
for f in bin/quillvane \
         share/quillvane/translations/quillvane_ru.qm \
         share/quillvane/translations/quillvane_en.qm \
         share/applications/quillvane.desktop \
         share/icons/hicolor/scalable/apps/quillvane.svg \
         share/mime/packages/quillvane.xml \
         share/metainfo/org.example.quillvane.metainfo.xml \
         share/doc/quillvane/Quillvane.txt; do
    [ -s "$prefix/$f" ] || fail "missing $f"
done
desktop-file-validate "$prefix/share/applications/quillvane.desktop" || fail "desktop entry"
grep -qx 'Exec=quillvane %f' "$prefix/share/applications/quillvane.desktop" || fail "Exec line"
# Software centres list the program from its AppStream entry.
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.quillvane.metainfo.xml" || fail "metainfo"
appstreamcli validate-tree --no-net "$prefix" || fail "metainfo and desktop entry together"

# The installed program answers without a display.
out=$(env -u DISPLAY "$prefix/bin/quillvane" --version)
[ "$out" = "Quillvane $4" ] || fail "--version printed '$out'"
env -u DISPLAY "$prefix/bin/quillvane" --help | grep -q '^Usage: quillvane' || fail "--help"

# File managers find the type by name and, without an extension, by content.
update-mime-database "$prefix/share/mime" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cp "$SOURCE/examples/demo.trd" "$work/demo.trd"
cp "$SOURCE/examples/demo.trd" "$work/no-extension"
head -c 4096 /dev/zero >"$work/zeros.bin"
# SCL archives by name and, without it, by their SINCLAIR signature;
# Hobeta files by their ".$" and type letter.
printf 'SINCLAIR\000\125\002\000\000' >"$work/empty.scl"
cp "$work/empty.scl" "$work/archive"
head -c 273 /dev/zero >"$work/boot.\$B"
types=$(XDG_DATA_DIRS="$prefix/share:/usr/share" "$MIMECHECK" "$work/demo.trd" "$work/no-extension" \
        "$work/zeros.bin" "$work/empty.scl" "$work/archive" "$work/boot.\$B")
expected=$'application/x-trd\napplication/x-trd\napplication/octet-stream\napplication/x-zx-scl'
expected+=$'\napplication/x-zx-scl\napplication/x-zx-hobeta'
[ "$types" = "$expected" ] || fail "MIME types: $types"
echo "install ok"
