#!/usr/bin/env bash
# wine_program.sh PROGRAM.exe RUN_UNDER_WINE SCREENSHOT_CHECK.exe
# The Windows program as a user meets it under Wine, in the X server of
# DISPLAY: started from its own folder in a fresh Wine prefix, its start-up
# pose read from the screen pixel by pixel, a typed angle, a pasted
# hexadecimal text, and a clean exit when its window is closed.
set -euo pipefail
program=$(realpath "$1")
run_under_wine=$2
screenshot_check=$3

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${WINEPREFIX:-}" ] && WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program runs on what its folder holds: no Qt search path of the build.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

# expect_pose A B C: the screen shows the pose (10 s); sets client. The
# check runs under Wine with no display, in a prefix of its own, so that it
# cannot take the keyboard focus from the program.
expect_pose() {
    local verdict=
    for _ in $(seq 50); do
        import -window root "$work/screen.png"
        # (A Windows program ends its lines with a carriage return.)
        if verdict=$(env -u DISPLAY TELMARO_WINEPREFIX="$work/check-prefix" "$run_under_wine" "$screenshot_check" "$work/screen.png" "$@" 2>/dev/null | tr -d '\r'); then
            echo "$verdict"
            client=$(sed -n 's/.* at \([0-9]*\),\([0-9]*\)$/\1 \2/p' <<<"$verdict")
            return 0
        fi
        sleep 0.2
    done
    echo "FAIL: $verdict"
    [ -n "${KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$KEEP_SCREENSHOT"
    exit 1
}

# click_box N: into angle box N (1 to 3), its text selected.
click_box() {
    read -r x y <<<"$client"
    # Wine takes a click as one only once the pointer has arrived.
    xdotool mousemove $((x + 30)) $((y + 55 + 72 * ($1 - 1)))
    sleep 0.3
    xdotool click 1
    sleep 0.3
    xdotool key ctrl+a
    sleep 0.1
}

(cd "$(dirname "$program")" && exec wine "$program") &
program_pid=$!
pids+=("$program_pid")
xdotool search --sync --name '^TELMARO$' >/dev/null

echo "== start-up pose"
expect_pose 144 136 130
echo "== typed angle"
click_box 1
xdotool type --delay 50 90
expect_pose 90 136 130
echo "== pasted hexadecimal text"
printf '%s' '$1F' | xclip -selection clipboard -loops 1 &
pids+=($!)
sleep 0.3
click_box 3
xdotool key ctrl+v
expect_pose 90 136 31

echo "== closed with Alt+F4"
xdotool key alt+F4
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "wine: all cases passed"
