#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# wine_program.sh ZIP RUN_UNDER_WINE SCREENSHOT_CHECK.exe FORM_POINT.exe
# The Windows program as a user meets it under Wine, in the X server of
# DISPLAY: unpacked from the zip and started from its folder in a fresh Wine prefix, its start-up
# pose read from the screen pixel by pixel, a typed angle, a pasted
# hexadecimal text, and a clean exit when its window is closed.
set -euo pipefail
zip=$(realpath "$1")
run_under_wine=$2
screenshot_check=$3
form_point=$4

here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"

# click_box N: into angle box N (1 to 3), its text selected.
click_box() {
    read -r x y <<<"$client"
    read -r dx dy < <(env -u DISPLAY TELMARO_WINEPREFIX="$work/check-prefix" "$run_under_wine" "$form_point" box "$1" | tr -d "\r")
    # Wine takes a click as one only once the pointer has arrived.
    xdotool mousemove $((x + dx)) $((y + dy))
    sleep 0.3
    xdotool click 1
    sleep 0.3
    xdotool key ctrl+a
    sleep 0.1
}

# The program runs on what its folder holds: no Qt search path of the build.
unzip -q "$zip" -d "$work/unpacked"
program="$work/unpacked/TELMARO/telmaro.exe"
start program sh -c 'cd "$(dirname "$1")" && exec wine "$1"' - "$program"
program_pid=$started
# Asked again and again rather than with --sync: xdotool walks every
# window, and one that Wine destroys during the walk ends it with BadWindow.
wait_for 120 "the program's window" xdotool search --name '^TELMARO$'

echo "== start-up pose"
expect_pose 144 136 130
echo "== typed angle"
click_box 1
xdotool type --delay 50 90
expect_pose 90 136 130
echo "== pasted hexadecimal text"
# Served twice: once to see that it is there, once to the program.
start clipboard sh -c "printf '%s' '\$1F' | xclip -selection clipboard -loops 2"
clipboard_holds() {
    [ "$(xclip -o -selection clipboard)" = '$1F' ]
}
wait_for 10 "the clipboard's taking \$1F" clipboard_holds
click_box 3
xdotool key ctrl+v
expect_pose 90 136 31

echo "== closed with Alt+F4"
xdotool key alt+F4
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "wine: all cases passed"
