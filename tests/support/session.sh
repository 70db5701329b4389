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
#    test's exit status in $session_status).
work=$(mktemp -d)
session_pids=()
session_hooks=()
session_cleanup() {
    session_status=$?  # the test's own, for hooks that report on a failure
    local hook pid
    for hook in "${session_hooks[@]}"; do eval "$hook" || true; done
    for pid in "${session_pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${session_pids[@]}"; do
        # Given a few seconds to end, then ended.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    session_remove_work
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
