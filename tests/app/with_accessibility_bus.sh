#!/usr/bin/env bash
# with_accessibility_bus.sh COMMAND...
# Runs COMMAND on a private session bus with its own accessibility (AT-SPI)
# bus, as a screen reader finds them, with Qt's accessibility switched on.
set -euo pipefail
if [ -z "${WITH_ACCESSIBILITY_BUS_INNER:-}" ]; then
    export WITH_ACCESSIBILITY_BUS_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi
unset WITH_ACCESSIBILITY_BUS_INNER

work=$(mktemp -d)
launcher_pid=
cleanup() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
    # Asked whether the name has an owner, which does not start a second
    # launcher the way a call to it would.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
"$@"
