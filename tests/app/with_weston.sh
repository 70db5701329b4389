#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# with_weston.sh [--seat] COMMAND...
# Runs COMMAND with WAYLAND_DISPLAY set to a private weston compositor, and
# takes it down afterwards. Without --seat weston runs headless: no seat, so
# no window ever gets the keyboard focus. With --seat it runs as a window of
# the X server in DISPLAY (see with_x_server.sh), whose keyboard and mouse
# are its seat: xdotool types into it. Screenshots are allowed (--debug).
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/session.sh"

seat=no
if [ "${1:-}" = --seat ]; then
    seat=yes
    shift
fi

socket=wayland-test
if [ "$seat" = yes ]; then
    backend=(--backend=x11-backend.so)
else
    backend=(--backend=headless-backend.so)
    unset DISPLAY
fi
# No on-screen keyboard popping up over the window when a text box has the focus.
printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$work/weston.ini"
start weston weston --config="$work/weston.ini" "${backend[@]}" --use-pixman --debug --socket="$socket" \
    --width=1280 --height=1024
# Up once its shell has drawn the panel and background.
wait_for 30 "weston's start" test -S "$XDG_RUNTIME_DIR/$socket"
wait_for 30 "weston's desktop shell" sh -c "grep -q 'launching .*weston-desktop-shell' '$work/weston.log' && pgrep -P ${started} -f desktop-shell"
export WAYLAND_DISPLAY=$socket
export QT_QPA_PLATFORM=wayland
"$@"
