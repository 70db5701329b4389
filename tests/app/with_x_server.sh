#!/usr/bin/env bash
# with_x_server.sh [--window-manager[=openbox|xfwm4]] [--screen WIDTHxHEIGHT] COMMAND...
# Runs COMMAND inside a private Xvfb server (1280x1024 unless told),
# optionally under a window manager (openbox unless named), and takes both
# down afterwards.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/session.sh"

window_manager=
screen=1280x1024
while :; do
    case "${1:-}" in
    --window-manager) window_manager=openbox; shift ;;
    --window-manager=*) window_manager=${1#*=}; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
    esac
done

# Xvfb picks a free display and writes its number once it accepts clients.
start xvfb Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display"
wait_for 30 "Xvfb's start" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

case "$window_manager" in
'') ;;
openbox) start openbox openbox --sm-disable ;;
# xfwm4 keeps its settings in xfconf, which answers on a session bus.
xfwm4) start xfwm4 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
*) echo "unknown window manager $window_manager" >&2; exit 2 ;;
esac
if [ -n "$window_manager" ]; then
    wait_for 30 "$window_manager's start" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
fi

"$@"
