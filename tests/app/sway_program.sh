#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# sway_program.sh PROGRAM SCREENSHOT_CHECK
# The real program on sway, headless: its app_id in sway's tree, the
# start-up pose in grim's screenshots, typed keys, the window tiled (the
# form at the top left, the picture whole) and floating, and twenty closes
# in a row by the compositor, each ending the program within 3 s.
# sway refuses to run as root, so it and everything that talks to it run
# as nobody, with a home and runtime folder of their own.
set -euo pipefail
program=$1
screenshot_check=$2
here=$(dirname "$(realpath "$0")")
source "$here/../support/session.sh"

user=(env)
if [ "$(id -u)" -eq 0 ]; then
    user=(setpriv --reuid=65534 --regid=65534 --clear-groups env)
    chmod 711 "$work"
fi
sway_home="$work/sway"
mkdir -p "$sway_home/home" "$sway_home/shots"
mkdir -m 700 "$sway_home/runtime"
# The program as nobody can reach it, whatever folder the build is in.
cp "$program" "$sway_home/telmaro"
printf 'output HEADLESS-1 resolution 1280x1024\nxwayland disable\n' >"$sway_home/config"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$sway_home"
sway_env=(-u DISPLAY HOME="$sway_home/home" XDG_RUNTIME_DIR="$sway_home/runtime" SWAYSOCK="$sway_home/runtime/sway.sock")
as_sway_user() {
    "${user[@]}" "${sway_env[@]}" WAYLAND_DISPLAY=wayland-1 "$@"
}

start sway "${user[@]}" "${sway_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$sway_home/config"
wait_for 30 "sway's start" as_sway_user swaymsg -t get_version
wait_for 30 "sway's Wayland socket" test -S "$sway_home/runtime/wayland-1"

app='[app_id="org.telmaro.Telmaro"]'
in_tree() {
    as_sway_user swaymsg -t get_tree | grep -q '"app_id": "org.telmaro.Telmaro"'
}
launch() {
    start program "${user[@]}" "${sway_env[@]}" WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland "$sway_home/telmaro"
    program_pid=$started
    wait_for 30 "the window's appearance in sway's tree with app_id org.telmaro.Telmaro" in_tree
}
source "$here/../support/screen_pose.sh"
take_screenshot() {
    as_sway_user grim "$sway_home/shots/shot.png" && cp "$sway_home/shots/shot.png" "$1"
}
# The client area's size in sway's tree (its borders and title bar
# aside), as "WIDTHxHEIGHT".
window_size() {
    as_sway_user swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "org.telmaro.Telmaro":
        print("%dx%d" % (node["window_rect"]["width"], node["window_rect"]["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
ended_cleanly() {
    ! kill -0 "$program_pid" 2>/dev/null
}
close_and_expect_end() {
    as_sway_user swaymsg "$app kill" >/dev/null
    wait_for 3 "the program's end after the compositor closed its window" ended_cleanly
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
}

launch
echo "app_id org.telmaro.Telmaro in sway's tree"
echo "== start-up pose, tiled ($(window_size))"
expect_pose 144 136 130
# wtype's first key of each call is lost on a seat with no real keyboard
# unless it waits between keys.
echo "== typed keys"
as_sway_user wtype -s 300 -k Up
expect_pose 145 136 130
as_sway_user wtype -s 300 -M ctrl a -m ctrl 90
expect_pose 90 136 130
echo "== floating"
as_sway_user swaymsg "$app floating enable" >/dev/null
floating_size() {
    [ "$(window_size)" = 625x443 ]
}
wait_for 10 "the window's floating size 625x443" floating_size
echo "floating at $(window_size)"
expect_pose 90 136 130

echo "== closed by the compositor, 20 times"
close_and_expect_end
for run in $(seq 2 20); do
    launch
    expect_pose 144 136 130 >/dev/null
    close_and_expect_end
done
echo "sway: all cases passed"
