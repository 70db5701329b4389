#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# orca_late_accessibility.sh PROGRAM
# Orca, already running, announces the real program's window and focused
# box even when the program's accessibility comes on only after its window
# became active: on a busy machine the session bus answers the program's
# question for the accessibility bus late, and Qt tells no one of anything
# until then. Here the program's session bus is one of the test's own, on
# which late_accessibility_bus.py holds that answer until the window has the
# focus. Run it under with_x_server.sh --window-manager and
# with_accessibility_bus.sh.
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
source "$here/orca_session.sh"

start_orca
accessibility_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)
accessibility_bus=${accessibility_bus//[[:space:]]/}
late_bus="unix:path=$work/late-bus"
start late-bus dbus-daemon --session --nofork --address="$late_bus"
wait_for 30 "the program's session bus's start" test -S "$work/late-bus"
start late-accessibility /usr/bin/python3 "$here/late_accessibility_bus.py" "$late_bus" "$accessibility_bus"
late_accessibility=$started
wait_for 30 "the late accessibility bus's start" grep -qx ready "$work/late-accessibility.log"

start program env DBUS_SESSION_BUS_ADDRESS="$late_bus" "$program"
focused_window() { [ "$(xdotool getwindowfocus getwindowname)" = TELMARO ]; }
wait_for 30 "the program's window taking the focus" focused_window
wait_for 30 "the program asking for the accessibility bus" grep -qx asked "$work/late-accessibility.log"
kill -USR1 "$late_accessibility"
wait_for 30 "the program being told the accessibility bus" grep -qx answered "$work/late-accessibility.log"

expect_announcement "TELMARO frame" "Angle A 144 spin button"
# And from then on as ever.
xdotool key Tab
expect_announcement "Angle B 136 spin button"
xdotool key Up
expect_announcement 137

stop_orca
echo "Orca said:"
spoken | sed 's/^/  /'
echo "orca with late accessibility: all cases passed"
