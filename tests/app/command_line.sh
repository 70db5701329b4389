#!/usr/bin/env bash
# command_line.sh PROGRAM VERSION
# The command line as a terminal user meets it, with and without a display.
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect STATUS STDOUT_PATTERN STDERR_LINES COMMAND...: the exit status, a
# grep pattern for what it printed, and how many lines it wrote to stderr.
expect() {
    local status=$1 pattern=$2 lines=$3
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $(head -c 300 "$work/err")"
    grep -q -- "$pattern" "$work/out" "$work/err" || fail "$* printed no '$pattern'"
    [ "$(wc -l <"$work/err")" -eq "$lines" ] || fail "$* wrote $(wc -l <"$work/err") lines to stderr, not $lines: $(cat "$work/err")"
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# --help and --version answer with no display at all.
expect 0 "^telmaro $version\$" 0 "${no_display[@]}" "$program" --version
expect 0 "^telmaro $version\$" 0 "${no_display[@]}" "$program" -v
expect 0 '^Usage: telmaro' 0 "${no_display[@]}" "$program" --help
expect 0 '^  -platform NAME' 0 "${no_display[@]}" "$program" -h

# No display: one clear line, status 1, never an abort.
expect 1 'no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)' 1 "${no_display[@]}" "$program"
expect 1 'no display could be opened (the display did not answer)' 1 \
    "${no_display[@]}" DISPLAY=:77 QT_QPA_PLATFORM=xcb "$program"
expect 1 'no display could be opened' 1 "${no_display[@]}" XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=none QT_QPA_PLATFORM=wayland "$program"

# Qt's own options keep working: -platform offscreen opens the window there,
# and the program runs until it is stopped.
timeout 3 "${no_display[@]}" "$program" -platform offscreen >"$work/out" 2>&1
[ $? -eq 124 ] || fail "-platform offscreen did not keep running: $(cat "$work/out")"

# Anything else is refused with a hint.
mkdir -m 700 "$work/runtime"
expect 2 "unknown option '--frobnicate'" 1 env XDG_RUNTIME_DIR="$work/runtime" "$program" -platform offscreen --frobnicate

if [ "$failures" -eq 0 ]; then
    echo "command line: all cases passed"
else
    exit 1
fi
