#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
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

# A display number that no X server on the machine has, in this root or in
# another. Xvfb's own choice (-displayfd) goes by the lock files in this
# root's /tmp alone, but the X servers of every root share the abstract
# socket names (@/tmp/.X11-unix/XN), which clients try first: a test in a
# Debian 13 root and one outside it could each reach the other's server.
# A number free of both is tried; Xvfb takes it by its lock file, and where
# another test took it first, that Xvfb ends and the next number is tried.
display_free() {
    [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] && ! grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix
}
# Ours: its lock file names it, and the abstract socket that clients try
# first is one of its own descriptors, not another root's server's. Ready:
# it answers a client. (Not Xvfb's signal to its parent, nor -displayfd: a
# signal landing while bash 5.2 reads a $( ... ) breaks bash's parse of it,
# and a server given -displayfd makes no lock file.)
display_ours() {
    local inode
    [ "$({ tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$2" ] || return 1
    inode=$(awk -v name="@/tmp/.X11-unix/X$1" '$8 == name { print $7 }' /proc/net/unix)
    [ -n "$inode" ] && ls -l "/proc/$2/fd" 2>/dev/null | grep -q "socket:\[$inode\]"
}
display_taken() {
    display_ours "$number" "$started" && timeout 10 xprop -display ":$number" -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}
# Where the test failed: whether its X server still runs and answers, and
# which sockets have its number, to tell a server gone from one unreachable.
x_server_evidence() {
    [ "${session_status:-0}" -ne 0 ] || return 0
    echo "--- the X server :$number, process $xvfb_pid: $(session_runs "$xvfb_pid" && echo running || echo ended)"
    echo "--- sockets named X$number: $(awk -v n="X11-unix/X$number" '$8 ~ n "$" { printf "%s (inode %s) ", $8, $7 }' /proc/net/unix)"
    echo "--- its descriptors: $(ls -l "/proc/$xvfb_pid/fd" 2>/dev/null | grep -o 'socket:\[[0-9]*\]' | tr '\n' ' ')"
    echo "--- xdpyinfo: $(timeout 5 xdpyinfo -display ":$number" 2>&1 | head -n 2 | tr '\n' ' ')"
}
number=$((100 + RANDOM % 800))
for _ in $(seq 100); do
    number=$((number + 1))
    display_free "$number" || continue
    # -noreset: by default the server resets when its last client leaves,
    # and drops every connection still in its handshake then. The checks
    # below connect and leave again and again, so a window manager or the
    # program connecting at that moment was dropped ("Failed to open the
    # display" from openbox, under load).
    start xvfb Xvfb ":$number" -screen 0 "${screen}x24" -nolisten tcp -noreset
    wait_while_runs 30 "$started" display_taken || true
    display_taken && break
    # Another test's server has that number: ours ends (if it has not), and
    # the next number is tried.
    session_signal TERM "$started" >/dev/null
done
wait_for 1 "Xvfb's start on :$number, its sockets its own" display_taken
xvfb_pid=$started
on_exit x_server_evidence
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

start_window_manager() {
    case "$window_manager" in
    openbox) start openbox openbox --sm-disable ;;
    # xfwm4 keeps its settings in xfconf, which answers on a session bus.
    xfwm4) start xfwm4 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
    *) echo "unknown window manager $window_manager" >&2; exit 2 ;;
    esac
}
window_manager_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if [ -n "$window_manager" ]; then
    start_window_manager
    wait_for 30 "$window_manager's start" window_manager_up
fi

"$@"
