#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# with_accessibility_bus.sh COMMAND...
# Runs COMMAND on a private session bus with its own accessibility (AT-SPI)
# bus, as a screen reader finds them, with Qt's accessibility switched on.
set -euo pipefail
if [ -z "${WITH_ACCESSIBILITY_BUS_INNER:-}" ]; then
    export WITH_ACCESSIBILITY_BUS_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi
unset WITH_ACCESSIBILITY_BUS_INNER
# The launcher puts its socket in XDG_RUNTIME_DIR, which the session makes
# the test's own (without one it takes a fixed path in the home folder).
source "$(dirname "$(realpath "$0")")/../support/session.sh"

start at-spi /usr/libexec/at-spi-bus-launcher --launch-immediately
# Asked whether the name has an owner, which does not start a second
# launcher the way a call to it would.
wait_for 30 "the accessibility bus's start" sh -c \
    "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
"$@"
