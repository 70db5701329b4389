#!/usr/bin/env bash
# orca_program.sh PROGRAM
# What the Orca screen reader says of the real program, from the SPEECH
# OUTPUT lines of its debug log: at start-up, on Tab, on Up and on typed
# digits, and never a word of the readouts it was not asked about. Run it
# under with_x_server.sh --window-manager and with_accessibility_bus.sh.
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
orca_pid=
program_pid=
cleanup() {
    for pid in $program_pid $orca_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Orca with a home and preferences of its own, never the machine's.
export HOME="$work/home"
mkdir -p "$HOME" "$work/prefs"
log="$work/orca.debug"
orca --replace --user-prefs "$work/prefs" --debug-file "$log" >"$work/orca.out" 2>&1 &
orca_pid=$!

# Orca writes its log in blocks, so what it said is read once it has ended;
# until then the accessibility bus tells when it is listening.
/usr/bin/python3 - <<'PY'
import time, pyatspi
deadline = time.monotonic() + 30
while not any(app is not None and app.name == "orca" for app in pyatspi.Registry.getDesktop(0)):
    if time.monotonic() > deadline:
        raise SystemExit("Orca did not come up on the accessibility bus")
    time.sleep(0.2)
PY
sleep 1

"$program" &
program_pid=$!
"$here/atspi_window.py" wait "Angle A" 144
sleep 2
# Orca answers each key in its own time, the more so on a busy machine.
xdotool key Tab
sleep 2
xdotool key Up
sleep 2
xdotool type --delay 150 90
sleep 3
# Asked to end, Orca writes out its log; now and then its shutdown then
# hangs, so it is given ten seconds before it is killed.
kill "$orca_pid"
for _ in $(seq 100); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
kill -9 "$orca_pid" 2>/dev/null || true
wait "$orca_pid" 2>/dev/null || true
orca_pid=

sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{'established.*/\1/p" "$log" >"$work/spoken"
echo "Orca said:"
sed 's/^/  /' "$work/spoken"

# In this order, the window and its focused box announced one after the other.
expected=("TELMARO frame." "Angle A 144 spin button." "Angle B 136 spin button." "137" "9 " "0 ")
line=0
for phrase in "${expected[@]}"; do
    at=$(tail -n +"$((line + 1))" "$work/spoken" | grep -nxF -- "$phrase" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || { echo "FAIL: Orca did not say '$phrase' when it should have"; exit 1; }
    line=$((line + at))
done
grep -A1 -xF "TELMARO frame." "$work/spoken" | sed -n 2p | grep -qxF "Angle A 144 spin button." ||
    { echo "FAIL: the focused box was not announced right after the window"; exit 1; }
# Writing the readouts never drew Orca's attention to them.
if grep -nE '78\.22|56\.45|^[XZ]( |$)|text\.' "$work/spoken"; then
    echo "FAIL: Orca spoke of the readouts"
    exit 1
fi
echo "orca: all cases passed"
