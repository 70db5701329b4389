#!/usr/bin/env bash
# window_systems.sh PROGRAM PLATFORM_PLUGINS
# Every window system Qt has here, started as a user might start it: each
# either runs or ends with status 1 and one line of the program's own,
# never a signal. Run inside an X server (with_x_server.sh), whose display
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

# runs_or_refuses WHAT COMMAND...: still running after 3 s, or status 1 with
# one line that says no display could be opened.
runs_or_refuses() {
    local what=$1
    shift
    timeout 3 "$@" >"$work/out" 2>"$work/err"
    local got=$?
    case $got in
    124) ;;
    1)
        [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^telmaro: no display could be opened: ' "$work/err" ||
            fail "$what ended 1 with other than one line: $(head -c 400 "$work/err")"
        ;;
    *) fail "$what ended with status $got: $(head -c 400 "$work/err")" ;;
    esac
    echo "$what: $([ $got -eq 124 ] && echo runs || cat "$work/err")"
}

# The window systems as the program finds them installed.
"${clean[@]}" "$program" -platform no-such-platform 2>"$work/listed"
read -r -a platforms <<<"$(sed -n 's/.*; there are: //p' "$work/listed" | tr -d ,)"
[ ${#platforms[@]} -ge 2 ] || fail "no window systems listed: $(cat "$work/listed")"
for platform in "${platforms[@]}"; do
    # The VNC server takes a port of its own, not the machine's 5900.
    argument=$platform
    [ "$platform" = vnc ] && argument=vnc:port=0
    runs_or_refuses "$platform with no display" "${clean[@]}" "$program" -platform "$argument"
    runs_or_refuses "$platform with displays that do not answer" \
        "${clean[@]}" DISPLAY=:77 WAYLAND_DISPLAY=none "$program" -platform "$argument"
done
runs_or_refuses "linuxfb on a framebuffer that is not there" \
    "${clean[@]}" "$program" -platform linuxfb:fb=/dev/nonexistent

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

if [ "$failures" -eq 0 ]; then
    echo "window systems: all cases passed"
else
    exit 1
fi
