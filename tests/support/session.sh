# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Sourced by every test script that starts programs. It gives the test:
#  - a work folder ($work) of its own, removed at the end;
#  - a home and a runtime folder (XDG_RUNTIME_DIR, mode 0700) of its own,
#    shared with the scripts it runs (they see TELMARO_TEST_SESSION), so
#    that no two tests meet in one socket, bus or preferences folder;
#  - start NAME COMMAND...: COMMAND in the background in a process group of
#    its own, its output in $work/NAME.log, its id in $started; whatever was
#    started is stopped, group and all, however the test ends;
#  - wait_for SECONDS WHAT COMMAND...: COMMAND again and again until it
#    succeeds; past the deadline the test fails saying WHAT did not happen;
#  - on_exit COMMAND...: one more step of the cleanup, run first (the
#    test's exit status in $session_status);
#  - session_signal SIGNAL [ID...]: SIGNAL to what start started (as ID,
#    or all of it), group and all, and to no other test's processes;
#    session_runs ID: whether what start started as ID still runs;
#  - wait_while_runs SECONDS ID [COMMAND...]: waits while what start
#    started as ID runs, until COMMAND succeeds or SECONDS pass; succeeds
#    if COMMAND did, or, where none is given, if ID ended.
work=$(mktemp -d)
session_pids=()
declare -A session_started=()  # each one's start time, which tells it from a later process with its id
session_hooks=()
session_cleanup() {
    session_status=$?  # the test's own, for hooks that report on a failure
    local hook
    for hook in "${session_hooks[@]}"; do eval "$hook" || true; done
    session_signal TERM >/dev/null
    # Given a few seconds to end, then ended.
    for _ in $(seq 50); do [ -n "$(session_signal 0)" ] || break; sleep 0.1; done
    session_signal KILL >/dev/null
    wait 2>/dev/null || true
    session_remove_work
}

# session_signal SIGNAL [ID...]: SIGNAL to the process groups that start
# made (those given, or all), printing the ids of those signalled. Process
# ids come round again (32768 of them on many machines, within minutes on a
# busy one), so an id that start recorded may by now be another test's
# process or group, its X server for one. A group is signalled whole while
# the process that start made still runs (its id and start time as
# recorded); once that one has ended, only the group's processes that bear
# this test's mark, TELMARO_TEST_SESSION, which what the test starts
# inherits, are. (The mark alone is not enough: Chromium writes over its
# environment with its processes' titles.)
session_signal() {
    local signal=$1 id pid group orphaned=" "
    shift
    local ids=("$@")
    [ ${#ids[@]} -gt 0 ] || ids=("${session_pids[@]}")
    for id in "${ids[@]}"; do
        if session_runs "$id"; then
            kill "-$signal" -- "-$id" 2>/dev/null && echo "$id"
        else
            orphaned+="$id "
        fi
    done
    [ "$orphaned" != " " ] || return 0
    while read -r pid group; do
        if [[ $orphaned == *" $group "* ]] && session_owns "$pid"; then
            kill "-$signal" "$pid" 2>/dev/null && echo "$pid"
        fi
    done < <(ps -e -o pid=,pgid=)
}

# Whether the process that start made as ID still runs.
session_runs() {
    [ -n "${session_started[$1]:-}" ] && [ "$(session_start_time "$1")" = "${session_started[$1]}" ]
}
wait_while_runs() {
    local seconds=$1 id=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while session_runs "$id"; do
        [ $# -gt 0 ] && "$@" >/dev/null 2>&1 && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
    [ $# -eq 0 ] || "$@" >/dev/null 2>&1
}
session_start_time() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    stat=${stat##*) }
    # shellcheck disable=SC2086  # the fields after the name, split
    set -- $stat
    echo "${20}"
}
# Whether process PID bears this test's mark.
session_owns() {
    { tr '\0' '\n' <"/proc/$1/environ"; } 2>/dev/null | grep -qxF "TELMARO_TEST_SESSION=$TELMARO_TEST_SESSION"
}

# The test's folders go last, with whatever a program it started (or one
# that program had D-Bus start) mounted there: the document portal's FUSE
# file system in the runtime folder, for one. What still cannot be removed
# is named with the processes that hold it.
session_remove_work() {
    local point pid holders=()
    awk -v inside="$work/" 'index($2, inside) == 1 { print $2 }' /proc/mounts | sort -r | while read -r point; do
        fusermount3 -u -z "$point" 2>/dev/null || fusermount -u -z "$point" 2>/dev/null || umount -l "$point" 2>/dev/null ||
            echo "cleanup: cannot unmount $point" >&2
    done
    rm -rf "$work" 2>/dev/null && return 0
    for pid in /proc/[0-9]*; do
        if ls -l "$pid/cwd" "$pid/fd" 2>/dev/null | grep -q -- "$work"; then
            holders+=("${pid#/proc/} ($(cat "$pid/comm" 2>/dev/null))")
        fi
    done
    echo "cleanup: cannot remove $work${holders:+; held by ${holders[*]}}" >&2
    rm -rf "$work" 2>&1 | head -n 3 >&2
    return 0
}
trap session_cleanup EXIT

if [ -z "${TELMARO_TEST_SESSION:-}" ]; then
    export TELMARO_TEST_SESSION=$work
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

start() {
    local name=$1
    shift
    # setsid makes the command the leader of a new process group, so that
    # what it starts in turn is stopped with it.
    setsid "$@" >"$work/$name.log" 2>&1 &
    started=$!
    session_pids+=("$started")
    session_started[$started]=$(session_start_time "$started")
}

on_exit() {
    session_hooks+=("$*")
}

wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "FAIL: $what did not happen within $seconds s" >&2
            local log
            for log in "$work"/*.log; do
                [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
            done
            exit 1
        fi
        sleep 0.05
    done
}
