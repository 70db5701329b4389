# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Sourced by the test scripts that read the program's pose from screenshots
# (after session.sh). The script defines take_screenshot FILE; it may
# redefine check_screenshot FILE A B C, which by default runs the build's
# screenshot_check (in $screenshot_check).
#   expect_pose A B C: waits (30 s) until a screenshot shows the pose pixel
#   for pixel, prints the check's verdict and sets client to the client
#   area's corner, "X Y"; on failure the last verdict says what it showed.
#   KEEP_SCREENSHOT=FILE keeps the last screenshot taken.
check_screenshot() {
    "$screenshot_check" "$@"
}

shows_pose() {
    rm -f "$work/screen.png"
    take_screenshot "$work/screen.png" || return 1
    [ -n "${KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$KEEP_SCREENSHOT"
    check_screenshot "$work/screen.png" "$@" >"$work/verdict.log" 2>/dev/null
}

expect_pose() {
    wait_for 30 "pose $* on the screen" shows_pose "$@"
    cat "$work/verdict.log"
    client=$(sed -n 's/.* at \([0-9]*\),\([0-9]*\)$/\1 \2/p' "$work/verdict.log")
}
