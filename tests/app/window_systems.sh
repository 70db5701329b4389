#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# window_systems.sh PROGRAM PLATFORM_PLUGINS
# Every window system Qt has here, started as a user might start it with no
# display and with displays that do not answer: each runs, or ends with
# status 1 and the one line of the program's own that the table below names
# for it, never a signal. Of several that fail, the first one's problem is
# told; what Qt says meanwhile comes once the window is up. Run inside an X server (with_x_server.sh), whose display
# is then named on the command line alone. And a copy of the program moved
# elsewhere with its own plugins, as a self-contained bundle has them.
set -uo pipefail
program=$1
plugins=$2  # where the Qt it was built with keeps its window systems
x_display=${DISPLAY:?run inside an X server: with_x_server.sh window_systems.sh PROGRAM PLATFORM_PLUGINS}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A place of its own to run in, in English; nothing names a display unless a case does.
clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH
       -u QT_QPA_PLATFORM_PLUGIN_PATH -u XDG_SESSION_TYPE -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG
       XDG_RUNTIME_DIR="$work/runtime")

# What each window system must do where no display is named, and where the
# displays named do not answer (DISPLAY=:77, WAYLAND_DISPLAY=none): "runs"
# (still running after 3 s: it needs no display), or status 1 with exactly
# this line after "telmaro: no display could be opened: ". The same with
# Qt 6.4.2 and 6.8.2; a window system the table lacks fails, to be added.
declare -A without_display=(
    [eglfs]="the window system 'eglfs' could not be started"
    [linuxfb]="the window system 'linuxfb' has no screen"
    [minimal]=runs
    [minimalegl]="the window system 'minimalegl' could not be started"
    [offscreen]=runs
    [vkkhrdisplay]="the window system 'vkkhrdisplay' shows Vulkan surfaces only"
    [vnc]=runs
    [wayland]="the Wayland display 'wayland-0' did not answer"
    [wayland-egl]="the Wayland display 'wayland-0' did not answer"
    [xcb]="set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)"
)
declare -A with_silent_displays=(
    [wayland]="the Wayland display 'none' did not answer"
    [wayland-egl]="the Wayland display 'none' did not answer"
    [xcb]="the X11 display ':77' did not answer"
)

# expect WHAT WANTED COMMAND...: COMMAND does what WANTED says ("runs", or
# the one line after "no display could be opened: ", status 1).
expect() {
    local what=$1 wanted=$2
    shift 2
    timeout 3 "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$wanted" = runs ]; then
        [ $got -eq 124 ] || fail "$what: ended with status $got, not running: $(head -c 400 "$work/err")"
    elif [ $got -ne 1 ] || [ "$(cat "$work/err")" != "telmaro: no display could be opened: $wanted" ]; then
        fail "$what: status $got and '$(head -c 400 "$work/err")', not 1 and '$wanted'"
    fi
    echo "$what: $([ $got -eq 124 ] && echo runs || cat "$work/err")"
}

# The window systems as the program finds them installed.
"${clean[@]}" "$program" -platform no-such-platform 2>"$work/listed"
read -r -a platforms <<<"$(sed -n 's/.*; there are: //p' "$work/listed" | tr -d ,)"
[ ${#platforms[@]} -ge 2 ] || fail "no window systems listed: $(cat "$work/listed")"
for platform in "${platforms[@]}"; do
    wanted=${without_display[$platform]:-}
    if [ -z "$wanted" ]; then
        fail "$platform: a window system this test's table does not name: add what it must do"
        continue
    fi
    # The VNC server takes a port of its own, not the machine's 5900.
    argument=$platform
    [ "$platform" = vnc ] && argument=vnc:port=0
    expect "$platform with no display" "$wanted" "${clean[@]}" "$program" -platform "$argument"
    expect "$platform with displays that do not answer" "${with_silent_displays[$platform]:-$wanted}" \
        "${clean[@]}" DISPLAY=:77 WAYLAND_DISPLAY=none "$program" -platform "$argument"
done
expect "linuxfb on a framebuffer that is not there" "the window system 'linuxfb' has no screen" \
    "${clean[@]}" "$program" -platform linuxfb:fb=/dev/nonexistent

# Of several window systems, each failing, the first one's problem is told.
expect "wayland;xcb with no display" "the Wayland display 'wayland-0' did not answer" \
    "${clean[@]}" "$program" -platform 'wayland;xcb'
expect "xcb;wayland with no display" "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)" \
    "${clean[@]}" "$program" -platform 'xcb;wayland'
expect "xcb;wayland with displays that do not answer" "the X11 display ':77' did not answer" \
    "${clean[@]}" DISPLAY=:77 WAYLAND_DISPLAY=none "$program" -platform 'xcb;wayland'

# What Qt says while the window system starts is held back, and passed on
# once the window is up.
expect "an unknown style" runs "${clean[@]}" "$program" -platform offscreen -style no-such-style
grep -qx "QApplication: invalid style override 'no-such-style' passed, ignoring it." "$work/err" ||
    fail "Qt's message at start-up was not passed on once the window was up: $(head -c 300 "$work/err")"

# -display names the X display on its own, with or without -platform.
for arguments in "-display $x_display" "-platform xcb -display $x_display"; do
    # shellcheck disable=SC2086
    timeout 3 "${clean[@]}" "$program" $arguments >"$work/out" 2>&1
    [ $? -eq 124 ] || fail "$arguments did not open the window: $(head -c 300 "$work/out")"
done
"${clean[@]}" "$program" -display :77 2>"$work/err"
[ $? -eq 1 ] && grep -qx "telmaro: no display could be opened: the X11 display ':77' did not answer" "$work/err" ||
    fail "-display :77 alone: $(cat "$work/err")"

# Moved, with two window systems beside it and Qt's own folder out of
# reach (its qt.conf): it finds them where it is, and names those.
mkdir -p "$work/moved/platforms"
cp "$program" "$work/moved/telmaro"
cp "$plugins/libqoffscreen.so" "$plugins/libqminimal.so" "$work/moved/platforms/"
printf '[Paths]\nPrefix=%s/nowhere\n' "$work" >"$work/moved/qt.conf"
timeout 3 "${clean[@]}" "$work/moved/telmaro" -platform offscreen >"$work/out" 2>&1
[ $? -eq 124 ] || fail "the moved program did not start on its own offscreen plugin: $(head -c 300 "$work/out")"
"${clean[@]}" DISPLAY="$x_display" "$work/moved/telmaro" -platform xcb 2>"$work/err"
[ $? -eq 2 ] && grep -qx "telmaro: no window system 'xcb' here; there are: minimal, offscreen" "$work/err" ||
    fail "the moved program's window systems: $(cat "$work/err")"
# And with its window systems in a folder that -platformpluginpath names.
mkdir -p "$work/bare" "$work/elsewhere"
cp "$program" "$work/bare/telmaro"
cp "$work/moved/qt.conf" "$work/bare/"
cp "$plugins/libqoffscreen.so" "$plugins/libqvnc.so" "$work/elsewhere/"
timeout 3 "${clean[@]}" "$work/bare/telmaro" -platformpluginpath "$work/elsewhere" -platform offscreen >"$work/out" 2>&1
[ $? -eq 124 ] || fail "-platformpluginpath: the offscreen plugin there did not start: $(head -c 300 "$work/out")"
"${clean[@]}" DISPLAY="$x_display" "$work/bare/telmaro" -platformpluginpath "$work/elsewhere" -platform xcb 2>"$work/err"
[ $? -eq 2 ] && grep -qx "telmaro: no window system 'xcb' here; there are: offscreen, vnc" "$work/err" ||
    fail "-platformpluginpath: the window systems named: $(cat "$work/err")"

if [ "$failures" -eq 0 ]; then
    echo "window systems: all cases passed"
else
    exit 1
fi
