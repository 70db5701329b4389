#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# wayland_program.sh PROGRAM SCREENSHOT_CHECK
# The real program on the Wayland compositor in WAYLAND_DISPLAY (see
# with_weston.sh), read as a user sees it: the compositor's screenshots
# against the reference picture, and the boxes' texts over the accessibility
# bus, which reads them without moving the focus. Where the compositor has a
# seat (DISPLAY set: weston runs inside that X server), it is also driven
# with real keys.
set -euo pipefail
program=$1
screenshot_check=$2
here=$(dirname "$(realpath "$0")")
atspi="$here/atspi_window.py"
source "$here/../support/session.sh"

source "$here/../support/screen_pose.sh"
take_screenshot() {
    mkdir -p "$work/shots"
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$work"/shots/*.png "$1"
}
# expect_state A B C X Z: the boxes and readouts over the bus, then the screen.
expect_state() {
    "$atspi" wait "Angle A" "$1"
    "$atspi" wait "Angle B" "$2"
    "$atspi" wait "Angle C" "$3"
    "$atspi" wait X "$4"
    "$atspi" wait Z "$5"
    expect_pose "$1" "$2" "$3"
}

# The protocol log shows what the program tells the compositor, its app_id among it.
start program env WAYLAND_DEBUG=client "$program"

if [ -n "${DISPLAY:-}" ]; then echo "== start-up pose, with a seat"; else echo "== start-up pose, without a seat"; fi
expect_state 144 136 130 "   78.22" "   56.45"

# libwayland 1.21 names an object xdg_toplevel@23, 1.23 xdg_toplevel#23.
grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("org.telmaro.Telmaro")' "$work/program.log" ||
    { echo "FAIL: the window's app_id is not org.telmaro.Telmaro"; grep set_app_id "$work/program.log"; exit 1; }
echo "app_id org.telmaro.Telmaro"

if [ -n "${DISPLAY:-}" ]; then
    # weston's output is a window of the X server; the pointer over it gives
    # its seat the keyboard, and the compositor has focused the new window.
    output=$(xdotool search --sync --limit 1 --class '^Weston Compositor$')
    xdotool mousemove --window "$output" 200 300  # over the background
    echo "== typed keys"
    xdotool key Up
    expect_state 145 136 130 "   77.75" "   57.81"
    xdotool key ctrl+a
    xdotool type --delay 30 90
    expect_state 90 136 130 "   67.38" "  -17.74"
    xdotool key Tab ctrl+a
    xdotool type --delay 30 500
    xdotool key Tab
    expect_state 90 180 130 "   92.86" "   14.68"
fi
# A compositor may start a program with a connection made for it, in
# WAYLAND_SOCKET: then no display is named and no runtime folder is needed.
echo "== a connection handed over in WAYLAND_SOCKET"
start handed /usr/bin/python3 -c '
import os, socket, sys
connection = socket.socket(socket.AF_UNIX)
connection.connect(sys.argv[1])
os.set_inheritable(connection.fileno(), True)
environment = {name: value for name, value in os.environ.items() if name not in ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
environment.update(WAYLAND_SOCKET=str(connection.fileno()), WAYLAND_DEBUG="client")
os.execve(sys.argv[2], [sys.argv[2]], environment)
' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$program"
handed=$started
wait_for 30 "the window over the handed-over connection" \
    grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("org.telmaro.Telmaro")' "$work/handed.log"
kill -0 "$handed" || { echo "FAIL: the program on the handed-over connection ended"; tail "$work/handed.log"; exit 1; }
echo "wayland: all cases passed"
