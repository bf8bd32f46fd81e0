#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a temporary prefix and checks what a desktop needs: the
# program, its translations, menu entry, icon, file types, thumbnailer,
# AppStream entry and user guide; and what a shell needs: the manual pages
# and the completions.
set -euo pipefail
BUILD=$1 MIMECHECK=$2 SOURCE=$3 THUMBCHECK=$5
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
         share/thumbnailers/quillvane.thumbnailer \
         share/metainfo/org.example.quillvane.metainfo.xml \
         share/doc/quillvane/Quillvane.txt \
         share/doc/quillvane/check-json.md \
         share/doc/quillvane/list-json.md \
         share/man/man1/quillvane.1 \
         share/man/man1/quillvane-cli.1 \
         share/man/ru/man1/quillvane.1 \
         share/man/ru/man1/quillvane-cli.1 \
         share/bash-completion/completions/quillvane-cli \
         share/bash-completion/completions/quillvane \
         share/zsh/vendor-completions/_quillvane-cli \
         share/fish/vendor_completions.d/quillvane-cli.fish \
         share/fish/vendor_completions.d/quillvane.fish; do
    [ -s "$prefix/$f" ] || fail "missing $f"
done
desktop-file-validate "$prefix/share/applications/quillvane.desktop" || fail "desktop entry"
grep -qx 'Exec=quillvane %f' "$prefix/share/applications/quillvane.desktop" || fail "Exec line"
grep -qx 'Exec=quillvane --open-as-folder %f' "$prefix/share/applications/quillvane.desktop" ||
    fail "the Open as folder action"
# Software centres list the program from its AppStream entry.
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.quillvane.metainfo.xml" || fail "metainfo"
appstreamcli validate-tree --no-net "$prefix" || fail "metainfo and desktop entry together"

# The installed program answers without a display.
out=$(env -u DISPLAY "$prefix/bin/quillvane" --version)
[ "$out" = "Quillvane $4" ] || fail "--version printed '$out'"
env -u DISPLAY "$prefix/bin/quillvane" --help | grep -q '^Usage: quillvane' || fail "--help"

# File managers find the type by name and, without an extension, by content.
# update-mime-database reports a malformed definition but still succeeds.
mime_errors=$(XDG_DATA_DIRS="$prefix/share:/usr/share" update-mime-database "$prefix/share/mime" 2>&1)
[ -z "$mime_errors" ] || fail "update-mime-database: $mime_errors"
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cp "$SOURCE/examples/demo.trd" "$work/demo.trd"
cp "$SOURCE/examples/demo.trd" "$work/no-extension"
head -c 4096 /dev/zero >"$work/zeros.bin"
# SCL archives by name and, without it, by their SINCLAIR signature;
# Hobeta files by their ".$" and type letter; images of real disks by their
# signatures.
printf 'SINCLAIR\000\125\002\000\000' >"$work/empty.scl"
cp "$work/empty.scl" "$work/archive"
head -c 273 /dev/zero >"$work/boot.\$B"
printf 'FDI\000\120\000\002\000' >"$work/disk.fdi"
cp "$work/disk.fdi" "$work/fdi-dump"
printf 'UDI!\000\000\000\000' >"$work/disk.udi"
cp "$work/disk.udi" "$work/udi-dump"
printf 'udi!\000\000\000\000' >"$work/packed-udi"
printf 'TD\000\000\025\000\000\000\000\000\000\000' >"$work/disk.td0"
cp "$work/disk.td0" "$work/td-dump"
printf 'td\000\000\025\000\000\000\000\000\000\000' >"$work/packed-td"
samples=(demo.trd no-extension zeros.bin empty.scl archive boot.\$B disk.fdi fdi-dump disk.udi udi-dump
         packed-udi disk.td0 td-dump packed-td)
expected=(application/x-trd application/x-trd application/octet-stream application/x-zx-scl
          application/x-zx-scl application/x-zx-hobeta application/x-zx-fdi application/x-zx-fdi
          application/x-zx-udi application/x-zx-udi application/x-zx-udi application/x-teledisk
          application/x-teledisk application/x-teledisk)
# As Qt's database sees them (the window's Open dialog)...
types=$(cd "$work" && XDG_DATA_DIRS="$prefix/share:/usr/share" "$MIMECHECK" "${samples[@]}")
[ "$types" = "$(printf '%s\n' "${expected[@]}")" ] || fail "MIME types: $types"
# ...and as a desktop's own tools do.
for i in "${!samples[@]}"; do
    t=$(XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query filetype "$work/${samples[$i]}")
    [ "$t" = "${expected[$i]}" ] || fail "xdg-mime names ${samples[$i]} $t, not ${expected[$i]}"
done
# Every type the program opens is defined, with a comment in both languages.
desktop_types=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/quillvane.desktop" | tr ';' ' ')
for t in $desktop_types; do
    xml=$prefix/share/mime/$t.xml
    [ -s "$xml" ] || fail "the desktop entry's type $t is not defined"
    grep -q '<comment xml:lang="ru">' "$xml" || fail "$t has no Russian comment"
done

# The thumbnailer: what it is run for and how, exactly as a file manager
# reads its entry: Exec split into words, %s the size, %i the input's
# path, %o the output's; TryExec the program it needs.
entry=$prefix/share/thumbnailers/quillvane.thumbnailer
[ "$(head -n 1 "$entry")" = "[Thumbnailer Entry]" ] || fail "thumbnailer group"
tryexec=$(sed -n 's/^TryExec=//p' "$entry")
[ -x "$prefix/bin/$tryexec" ] || fail "TryExec names no installed program: $tryexec"
thumb_types=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' ')
[ "$thumb_types" = "$desktop_types" ] || fail "thumbnailer types '$thumb_types' != '$desktop_types'"
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$entry")"
# Runs the thumbnailer on $2 into $3 at size $1; any words before $1 (a
# sandbox) come first.
thumbnail() {
    local size=$1 input=$2 output=$3 w args=()
    for w in "${exec_words[@]}"; do
        case $w in
            %s) args+=("$size") ;;
            %i) args+=("$input") ;;
            %o) args+=("$output") ;;
            %*) fail "Exec uses $w, which this test does not substitute" ;;
            *) args+=("$w") ;;
        esac
    done
    "${launcher[@]}" "${args[@]}"
}

out=$(mktemp -d)
trap 'rm -rf "$prefix" "$work" "$out"' EXIT
cp "$SOURCE/examples/demo.trd" "$work/plain.trd"
# The demo disk with its screen retyped as data: its map is shown.
printf 'D' | dd of="$work/plain.trd" bs=1 seek=24 conv=notrunc status=none
head -c 100000 /dev/urandom >"$work/noise.trd"
mkfifo "$work/fifo.trd"
printf 'SINCLAIR\005boot' >"$work/cut.scl" # five files announced, none there
real=()
if [ -d "$SOURCE/../shared/images" ]; then
    for f in "$SOURCE"/../shared/images/*; do
        case $f in
            *wrong-format*) ;;
            *.trd | *.scl | *.\$? | *.fdi | *.FDI | *.udi | *.td0) real+=("$f") ;;
        esac
    done
else
    echo "install: ../shared/images is not there: thumbnails of other people's images not checked"
fi

# The real images' types as a desktop names them.
for f in "${real[@]}"; do
    case ${f,,} in
        *.trd) want=application/x-trd ;;
        *.scl) want=application/x-zx-scl ;;
        *.fdi) want=application/x-zx-fdi ;;
        *.udi) want=application/x-zx-udi ;;
        *.td0) want=application/x-teledisk ;;
        *) want=application/x-zx-hobeta ;;
    esac
    t=$(XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query filetype "$f")
    [ "$t" = "$want" ] || fail "xdg-mime names $f $t, not $want"
done

# A file manager's run; then, where bubblewrap can start, the same inside a
# sandbox that shows only the system, the program, the input and the
# output folder, with no network and no display.
check_thumbnails() {
    local s kind
    for s in 256 512 1024; do
        rm -f "$out/t.png"
        thumbnail "$s" "$work/demo.trd" "$out/t.png" || fail "$label: demo.trd at $s"
        kind=$("$THUMBCHECK" "$work/demo.trd" "$out/t.png" "$s") || fail "$label: demo.trd at $s"
        [ "$kind" = screen ] || fail "$label: demo.trd gave a $kind"
    done
    for s in 128 256; do
        rm -f "$out/t.png"
        thumbnail "$s" "$work/plain.trd" "$out/t.png" || fail "$label: plain.trd at $s"
        kind=$("$THUMBCHECK" "$work/plain.trd" "$out/t.png" "$s") || fail "$label: plain.trd"
        [ "$kind" = map ] || fail "$label: plain.trd gave a $kind"
    done
    for f in "${real[@]}"; do
        rm -f "$out/t.png"
        thumbnail 256 "$f" "$out/t.png" || fail "$label: $f"
        "$THUMBCHECK" "$f" "$out/t.png" 256 >/dev/null || fail "$label: $f"
    done
    for f in zeros.bin noise.trd fifo.trd cut.scl missing.trd; do
        rm -f "$out/t.png"
        if thumbnail 128 "$work/$f" "$out/t.png" 2>/dev/null; then
            fail "$label: $f gave a thumbnail"
        fi
        [ ! -e "$out/t.png" ] || fail "$label: $f left an output"
    done
    [ -z "$(ls -A "$out")" ] || fail "$label: left files behind: $(ls -A "$out")"
}
# Never waiting on a FIFO is part of what is checked: a hang fails.
label=plain launcher=(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:$PATH")
check_thumbnails
sandbox=(bwrap --ro-bind /usr /usr --symlink usr/lib /lib --symlink usr/lib64 /lib64
         --symlink usr/bin /bin --ro-bind /etc/ld.so.cache /etc/ld.so.cache
         --ro-bind "$prefix" "$prefix" --ro-bind "$work" "$work" --bind "$out" "$out"
         --proc /proc --dev /dev --unshare-all --die-with-parent --clearenv
         --setenv PATH "$prefix/bin:/usr/bin" --setenv LANG C.UTF-8)
if command -v bwrap >/dev/null && "${sandbox[@]}" true 2>/dev/null; then
    for f in "${real[@]}"; do # the real images are seen where they lie
        sandbox+=(--ro-bind "$f" "$f")
    done
    label=sandboxed launcher=(timeout 20 "${sandbox[@]}")
    check_thumbnails
else
    echo "install: bubblewrap cannot start a sandbox here: the sandboxed thumbnails are not checked"
fi
# The installed bash completion finds the installed program by its name and
# offers the files on a disk.
names=$(cd "$work" && PATH="$prefix/bin:$PATH" bash --norc --noprofile -c '
    source "$1"
    compopt() { :; }
    COMP_WORDS=(quillvane-cli show demo.trd "")
    COMP_CWORD=3
    _quillvane_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/quillvane-cli")
[ "$names" = "$(printf '%s\n' boot.B screen.C '?ldgame.B' music.C overlap.C levels.D empty.C)" ] ||
    fail "the installed bash completion offers '$names' on demo.trd"
echo "install ok"
