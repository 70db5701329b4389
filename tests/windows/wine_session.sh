# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Sourced by the Wine tests: the test's session (see session.sh), a fresh
# Wine prefix in its work folder, taken down with everything the test
# started, and a check of the screen against a pose.
# Needs run_under_wine and screenshot_check set first.
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
# Both prefixes' servers ended, and waited for, before their folders go:
# a server still writing its registry makes the removal fail.
on_exit 'for prefix in "$work/prefix" "$work/check-prefix"; do [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null; [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -w 2>/dev/null; done; true'
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

# The screen is read by the Windows build's own check, which runs under
# Wine with no display, in a prefix of its own, so that it cannot take the
# keyboard focus from the program; a Windows program ends its lines with a
# carriage return.
source "$(dirname "${BASH_SOURCE[0]}")/../support/screen_pose.sh"
take_screenshot() {
    import -window root "$1"
}
check_screenshot() {
    env -u DISPLAY TELMARO_WINEPREFIX="$work/check-prefix" "$run_under_wine" "$screenshot_check" "$@" | tr -d '\r'
}
