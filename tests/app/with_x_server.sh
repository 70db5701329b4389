#!/usr/bin/env bash
# with_x_server.sh [--window-manager] [--screen WIDTHxHEIGHT] COMMAND...
# Runs COMMAND inside a private Xvfb server (1280x1024 unless told),
# optionally under a window manager, and takes both down afterwards.
set -euo pipefail

window_manager=no
screen=1280x1024
while :; do
    case "${1:-}" in
    --window-manager) window_manager=yes; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
    esac
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

if [ "$window_manager" = yes ]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

"$@"
