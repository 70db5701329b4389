#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# orca_program.sh PROGRAM
# What the Orca screen reader says of the real program, from the SPEECH
# OUTPUT lines of its debug log: at start-up, on Tab, on Up and on typed
# digits, never a word of the readouts it was not asked about, and the
# picture's description when the user reviews the window and asks what
# the picture is. Run it under with_x_server.sh --window-manager and
# with_accessibility_bus.sh.
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
source "$here/orca_session.sh"

start_orca
start program "$program"
# The window by its name and kind, and right after it the focused box by
# its name, kind and value.
expect_announcement "TELMARO frame" "Angle A 144 spin button"
announced_in_a_row "TELMARO frame" "Angle A 144 spin button" ||
    { echo "FAIL: the focused box was not announced right after the window"; spoken; exit 1; }
xdotool key Tab
expect_announcement "Angle B 136 spin button"
xdotool key Up
expect_announcement 137
xdotool key 9
expect_announcement 9
xdotool key 0
expect_announcement 0
xdotool key Tab
expect_announcement "Angle C 130 spin button"
# Writing the readouts never drew Orca's attention to them.
if spoken | grep -nE '78\.22|56\.45|^[XZ]( |$)|text\.'; then
    echo "FAIL: Orca spoke of the readouts"
    exit 1
fi

# Reviewed, the picture is found and described with the angles now set.
review_object "Arm"
expect_description "Angle A 144, angle B 90, angle C 130; the tip at X 57.27, Z 18.90." "Arm image"

stop_orca
echo "Orca said:"
spoken | sed 's/^/  /'
echo "orca: all cases passed"
