# Sourced by the Wine tests: the test's session (see session.sh), a fresh
# Wine prefix in its work folder, taken down with everything the test
# started, and a check of the screen against a pose.
# Needs run_under_wine and screenshot_check set first.
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
on_exit 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null'
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

# expect_pose A B C: the screen shows the pose (10 s); sets client to the
# client area's corner, "X Y". The check runs under Wine with no display,
# in a prefix of its own, so that it cannot take the keyboard focus from the
# program; a Windows program ends its lines with a carriage return.
expect_pose() {
    local verdict=
    for _ in $(seq 50); do
        import -window root "$work/screen.png"
        if verdict=$(env -u DISPLAY TELMARO_WINEPREFIX="$work/check-prefix" "$run_under_wine" "$screenshot_check" \
                "$work/screen.png" "$@" 2>/dev/null | tr -d '\r'); then
            echo "$verdict"
            client=$(sed -n 's/.* at \([0-9]*\),\([0-9]*\)$/\1 \2/p' <<<"$verdict")
            return 0
        fi
        sleep 0.2
    done
    echo "FAIL: $verdict"
    [ -n "${KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$KEEP_SCREENSHOT"
    exit 1
}
