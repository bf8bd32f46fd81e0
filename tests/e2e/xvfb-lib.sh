# SPDX-License-Identifier: MIT
# Shared by the real-window tests: starts a private Xvfb on a display
# number it picks itself (never one it did not start), and cleans up every
# process the test started on exit.
set -euo pipefail

E2E_PIDS=()
E2E_TMP=$(mktemp -d)

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Ends the test as skipped (CTest counts exit code 77 so) when a file it
# needs is not there: other people's images live beside the project, not in it.
e2e_need_file() {
    if [ ! -f "$1" ]; then
        echo "SKIP: $1 is not there (third-party images come from ../shared/images beside the project)"
        exit 77
    fi
}

# Starts Xvfb and exports DISPLAY. By default an X server resets itself each
# time its last client disconnects, and refuses connections while it does:
# a viewer started right after the previous one was killed (or right after an
# xdotool call ended) could then fail with "could not connect to display".
# -noreset keeps the server as it is for the whole test.
e2e_start_x() {
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    local number
    read -r -t 20 number <"$fifo" || { echo "Xvfb did not start"; cat "$E2E_TMP/xvfb.log"; exit 1; }
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# Starts the viewer in the background with the given arguments.
e2e_start_viewer() {
    "$QUILLVANE" "$@" >"$E2E_TMP/viewer.log" 2>&1 &
    E2E_PIDS+=($!)
    E2E_VIEWER=$!
}

# Waits for a visible window whose name matches the (bash) regular
# expression, prints its id. Matching here rather than in xdotool keeps
# non-ASCII names working whatever the locale.
e2e_wait_window() {
    local pattern=$1 id name
    for _ in $(seq 1 300); do
        for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
            name=$(xdotool getwindowname "$id" 2>/dev/null || true)
            if [[ $name =~ $pattern ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    echo "no window named '$pattern' appeared; windows there:" >&2
    for id in $(xdotool search --name '.' 2>/dev/null || true); do
        echo "  $id '$(xdotool getwindowname "$id" 2>/dev/null)'" >&2
    done
    echo "viewer output:" >&2
    cat "$E2E_TMP/viewer.log" >&2 || true
    return 1
}

# The probe is a test tool: in a sanitizer build, D-Bus state that the
# desktop theme allocates in it is not freed at exit; only the viewer's own
# leak checks matter.
e2e_probe() {
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$PROBE" "$@"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Where the main window's client area starts on the screen.
e2e_window_origin() {
    local win=$1
    eval "$(xdotool getwindowgeometry --shell "$win")"
    WIN_X=$X
    WIN_Y=$Y
    # The map image's top left inside the window: group box (131, 6), its
    # frame (2, 18), the scroll box (8, 40), the offset column (176).
    MAP_X=$((WIN_X + 317))
    MAP_Y=$((WIN_Y + 64))
}

e2e_shot() {
    local out="$E2E_TMP/$1.png"
    sleep 0.3
    import -window root "$out"
    echo "$out"
}

# Checks every visible cell; extra arguments are the sectors expected blue.
# The screen may lag behind the input (a slow machine, a sanitizer build):
# look again for a few seconds before calling it a failure.
e2e_check_cells() {
    local what=$1 image=$2 scroll=$3
    shift 3
    local shot
    for _ in $(seq 1 20); do
        shot=$(e2e_shot "$what")
        if e2e_probe check "$shot" "$image" "$MAP_X" "$MAP_Y" "$scroll" "$@" >"$E2E_TMP/check.log"; then
            echo "$what: cells ok ($(tail -n1 "$E2E_TMP/check.log"))"
            return 0
        fi
    done
    cat "$E2E_TMP/check.log"
    e2e_fail "$what: map cells differ"
}

# Moves the pointer to the centre of a sector's cell (scrolled by $2).
e2e_point_at_sector() {
    local index=$1 scroll=$2
    xdotool mousemove $((MAP_X + 32 * (index % 16) + 15)) $((MAP_Y + 16 * (index / 16) + 7 - scroll))
}
