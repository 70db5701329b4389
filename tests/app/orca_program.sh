#!/usr/bin/env bash
# orca_program.sh PROGRAM
# What the Orca screen reader says of the real program, from the SPEECH
# OUTPUT lines of its debug log: at start-up, on Tab, on Up and on typed
# digits, and never a word of the readouts it was not asked about. Run it
# under with_x_server.sh --window-manager and with_accessibility_bus.sh.
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
source "$here/../support/session.sh"

# Orca with preferences of its own (and the session's home), never the
# machine's, started through a shim for two things. Orca writes its debug
# log in blocks; here it writes each line as it comes, so that every
# utterance can be waited for as it is said. And Orca kills (with --replace)
# or refuses to start beside (without it) every other Orca of the same user
# on the machine, other tests' among them; this one has an accessibility
# bus of its own, and is told there is no other.
mkdir -p "$work/prefs"
log="$work/orca.debug"
start orca /usr/bin/python3 -c '
import builtins, runpy, sys
log, prefs = sys.argv[1], sys.argv[2]
plain_open = builtins.open
def line_buffered(file, mode="r", *rest, **named):
    if file == log and "w" in mode and not rest and "buffering" not in named:
        named["buffering"] = 1
    return plain_open(file, mode, *rest, **named)
builtins.open = line_buffered
sys.argv = ["orca", "--user-prefs", prefs, "--debug-file", log]
orca = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(orca["main"]())
' "$log" "$work/prefs"
orca_pid=$started

spoken() {
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{'established.*/\1/p" "$log" 2>/dev/null
}
# said PHRASE...: Orca has said each phrase, in this order, since the mark.
mark=0
said() {
    local line=$mark phrase at
    for phrase in "$@"; do
        at=$(spoken | tail -n +"$((line + 1))" | grep -nxF -- "$phrase" | head -n 1 | cut -d: -f1)
        [ -n "$at" ] || return 1
        line=$((line + at))
    done
}
# expect_speech PHRASE...: waits until Orca has said them, then moves the mark past them.
expect_speech() {
    wait_for 30 "Orca saying '$*'" said "$@"
    mark=$(spoken | wc -l)
}

wait_for 30 "Orca's start on the accessibility bus" /usr/bin/python3 -c '
import pyatspi, sys
sys.exit(0 if any(app is not None and app.name == "orca" for app in pyatspi.Registry.getDesktop(0)) else 1)'

start program "$program"
# The window and its focused box, announced one after the other.
expect_speech "TELMARO frame." "Angle A 144 spin button."
spoken | grep -A1 -xF "TELMARO frame." | sed -n 2p | grep -qxF "Angle A 144 spin button." ||
    { echo "FAIL: the focused box was not announced right after the window"; spoken; exit 1; }
xdotool key Tab
expect_speech "Angle B 136 spin button."
xdotool key Up
expect_speech "137"
xdotool key 9
expect_speech "9 "
xdotool key 0
expect_speech "0 "

# Asked to end, Orca stops; now and then its shutdown hangs, so it is
# given ten seconds before it is killed.
kill "$orca_pid"
for _ in $(seq 100); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
echo "Orca said:"
spoken | sed 's/^/  /'
# Writing the readouts never drew Orca's attention to them.
if spoken | grep -nE '78\.22|56\.45|^[XZ]( |$)|text\.'; then
    echo "FAIL: Orca spoke of the readouts"
    exit 1
fi
echo "orca: all cases passed"
