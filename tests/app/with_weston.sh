#!/usr/bin/env bash
# with_weston.sh [--seat] COMMAND...
# Runs COMMAND with WAYLAND_DISPLAY set to a private weston compositor, and
# takes it down afterwards. Without --seat weston runs headless: no seat, so
# no window ever gets the keyboard focus. With --seat it runs as a window of
# the X server in DISPLAY (see with_x_server.sh), whose keyboard and mouse
# are its seat: xdotool types into it. Screenshots are allowed (--debug).
set -euo pipefail

seat=no
if [ "${1:-}" = --seat ]; then
    seat=yes
    shift
fi

work=$(mktemp -d)
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-test
if [ "$seat" = yes ]; then
    backend=(--backend=x11-backend.so)
else
    backend=(--backend=headless-backend.so)
    unset DISPLAY
fi
# No on-screen keyboard popping up over the window when a text box has the focus.
printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$work/weston.ini"
weston --config="$work/weston.ini" "${backend[@]}" --use-pixman --debug --socket="$socket" --width=1280 --height=1024 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'launching .*weston-desktop-shell' "$work/weston.log" && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$work/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
sleep 0.5  # the shell's panel and background come up
export WAYLAND_DISPLAY=$socket
export QT_QPA_PLATFORM=wayland
"$@"
