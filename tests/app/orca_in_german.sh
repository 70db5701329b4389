#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# orca_in_german.sh PROGRAM
# Orca and the real program in German: the picture's description, reviewed
# as in orca_program.sh, is spoken in German, numbers and all. Orca's own
# words come from its catalogue; the names of roles come from the system's
# locales, so only the program's own words are checked. Run it under
# with_x_server.sh --window-manager and with_accessibility_bus.sh.
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
source "$here/orca_session.sh"

german=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC LANG=de_DE.UTF-8)
start_orca "${german[@]}"
start program "${german[@]}" "$program"
# The window and the box by their names and the box's value; the words
# for their kinds are Orca's, in whatever language it found.
wait_for 30 "Orca announcing the window" has_words TELMARO
wait_for 30 "Orca announcing the focused box" has_words Angle A 144
review_object "Arm"
expect_description "Winkel A 144, Winkel B 136, Winkel C 130; die Spitze bei X 78,22, Z 56,45."

stop_orca
echo "Orca said:"
spoken | sed 's/^/  /'
echo "orca in German: all cases passed"
