# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# Sourced by the Orca tests; it brings session.sh with it. It gives the test:
#  - start_orca [env ...]: Orca on the session's accessibility bus, with
#    preferences of its own (and an environment changed by env, if given),
#    waited for until it takes events;
#  - spoken: everything Orca has said so far, an utterance a line;
#  - expect_speech PHRASE...: waits until Orca has said each phrase, in
#    this order, since the last one expected;
#  - expect_announcement WORDS...: the same for what Orca composes itself
#    (a name, a role, a value), whose word order differs between Orca's
#    versions: an utterance matches when it has the same words, in any
#    order, stops aside ("Angle A 144 spin button." in Orca 43 is "Angle A
#    spin button 144." in Orca 48);
#  - announced_in_a_row WORDS WORDS: whether two such utterances came one
#    right after the other;
#  - expect_description TEXT [WORDS]: waits until Orca has spoken TEXT, the
#    program's own words, as an utterance of its own or at the end of one
#    (Orca 48 says an object's name, role and description in one breath,
#    Orca 43 in two); with WORDS, what comes before it is those words, as
#    for expect_announcement;
#  - has_words WORD...: whether Orca has said an utterance holding each
#    WORD, among others (in a language whose words for roles differ);
#  - review_object NAME: flat review from the window's top left to the item
#    Orca calls NAME, and that object spoken whole, as Orca+KP_5 does; what
#    Orca says of it is expected from then on;
#  - stop_orca: Orca asked to end, and ended if it does not.
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/session.sh"

# Orca is started through a shim for two things. Orca writes its debug log
# in blocks; here it writes each line as it comes, so that every utterance
# can be waited for as it is said. And Orca kills (with --replace) or
# refuses to start beside (without it) every other Orca of the same user on
# the machine, other tests' among them; this one has an accessibility bus
# of its own, and is told there is no other.
orca_log="$work/orca.debug"
start_orca() {
    mkdir -p "$work/prefs"
    start orca "$@" /usr/bin/python3 -c '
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
' "$orca_log" "$work/prefs"
    orca_pid=$started
    on_exit orca_evidence
    # Orca is on the bus well before it listens: it looks for the active
    # window once and only then takes events (Orca 48 registers its scripts'
    # listeners after that look). A window that came up in between would
    # never be announced; so nothing starts before Orca's main loop does.
    wait_for 30 "Orca's start (its main loop)" grep -qE 'ORCA: Starting (ATSPI registry|Atspi main event loop)' "$orca_log"
}

# Where the test failed: what Orca heard of the windows and the focus last,
# and which window the window manager made active, to tell a program that
# never became active from a reader that missed it.
orca_evidence() {
    [ "${session_status:-0}" -ne 0 ] || return 0
    echo "--- the active window: $(xprop -root _NET_ACTIVE_WINDOW 2>&1)"
    echo "--- Orca's last events of windows and focus:"
    grep -E "EVENT MANAGER|window:|focus" "$orca_log" 2>/dev/null | grep -v "registering" | tail -n 40 | cut -c1-240
}

# What Orca says of the focus is logged as '...'{...}, what flat review
# says as '...'[{...}].
spoken() {
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *\[\?{'established.*/\1/p" "$orca_log" 2>/dev/null
}
# Each utterance read from standard input as its words, sorted and joined
# by single spaces, stops and commas aside: the form in which Orca's
# versions agree. One process for all of them, since the waits ask often.
as_words() {
    perl -ne 'chomp; print join(" ", sort grep { length } map { s/[.,;:]+$//r } split / /), "\n"'
}
words_of() {
    as_words <<<"$1"
}
same_words() {
    [ "$(words_of "$1")" = "$(words_of "$2")" ]
}
# The line numbers of the utterances since line FROM that have WORDS' words.
lines_with_words() {
    spoken | as_words | grep -nxF -- "$(words_of "$2")" | cut -d: -f1 | awk -v from="$1" '$1 > from'
}
mark=0
announced() {
    local line=$mark words at
    for words in "$@"; do
        at=$(lines_with_words "$line" "$words" | head -n 1)
        [ -n "$at" ] || return 1
        line=$at
    done
}
expect_announcement() {
    wait_for_speech "Orca announcing '$*'" announced "$@"
}
announced_in_a_row() {
    local at
    for at in $(lines_with_words 0 "$1"); do
        same_words "$(spoken | sed -n "$((at + 1))p")" "$2" && return 0
    done
    return 1
}
described() {
    local text=$1 words=${2:-} n=0 line previous=""
    while IFS= read -r line; do
        n=$((n + 1))
        if [ "$n" -gt "$mark" ]; then
            if [ "$line" = "$text" ] && { [ -z "$words" ] || same_words "$previous" "$words"; }; then
                return 0
            fi
            if [[ "$line" == *" $text" ]] && { [ -z "$words" ] || same_words "${line% "$text"}" "$words"; }; then
                return 0
            fi
        fi
        previous=$line
    done < <(spoken)
    return 1
}
expect_description() {
    wait_for_speech "Orca saying '$1'" described "$@"
}
has_words() {
    local utterance word
    while IFS= read -r utterance; do
        for word in "$@"; do
            [[ " $utterance " == *" $word "* ]] || continue 2
        done
        return 0
    done < <(spoken | as_words)
    return 1
}
said() {
    local line=$mark phrase at
    for phrase in "$@"; do
        at=$(spoken | tail -n +"$((line + 1))" | grep -nxF -- "$phrase" | head -n 1 | cut -d: -f1)
        [ -n "$at" ] || return 1
        line=$((line + at))
    done
}
# wait_for_speech WHAT COMMAND...: as wait_for, and on failure says what
# Orca did say.
wait_for_speech() {
    local what=$1 deadline=$((SECONDS + 30))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "FAIL: $what did not happen within 30 s; Orca said:"
            spoken | sed 's/^/  /'
            exit 1
        fi
        sleep 0.05
    done
    mark=$(spoken | wc -l)
}
expect_speech() {
    wait_for_speech "Orca saying '$*'" said "$@"
}
said_more_than() {
    [ "$(spoken | wc -l)" -gt "$1" ]
}

press() {
    if [ "$1" = Insert ]; then
        xdotool keydown Insert key "$2" keyup Insert
    else
        xdotool key "$1"
    fi
}

# Flat review answers each move with the item it reached, logged as
# '...'[{...}], which tells its answers from what is said of the focus.
# Its items run line by line down the window; the walk is bounded by the
# window's few items.
reviewed() {
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *\[{'established.*/\1/p" "$orca_log" 2>/dev/null
}
reviewed_more_than() {
    [ "$(reviewed | wc -l)" -gt "$1" ]
}
review_move() {
    local before
    before=$(reviewed | wc -l)
    press "$@"
    wait_for_speech "flat review's answer to $*" reviewed_more_than "$before"
}
walk_to() {
    review_move Insert KP_Home
    local _
    for _ in $(seq 20); do
        [ "$(reviewed | tail -n 1)" = "$1" ] && return 0
        review_move KP_Right
    done
    return 1
}
# A focus event that Orca takes late (the window manager's activation, on a
# busy machine) ends flat review on the way; then the review starts again,
# as a user would start it.
spoke_of_since() {
    spoken | tail -n +"$(($1 + 1))" | grep -q -- "^$2 "
}
review_object() {
    local _ before deadline
    for _ in 1 2 3; do
        if walk_to "$1"; then
            before=$(spoken | wc -l)
            press Insert KP_Begin
            wait_for_speech "Orca's answer to Insert KP_Begin" said_more_than "$before"
            mark=$before
            # Orca 48 names the keys pressed before it answers; an answer
            # about something else is not followed by one about the object.
            deadline=$((SECONDS + 5))
            until spoke_of_since "$before" "$1" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
            spoke_of_since "$before" "$1" && return 0
        fi
        echo "Orca spoke of something else than '$1' (flat review was left on the way); reviewing again"
    done
    echo "FAIL: flat review never spoke of '$1'; Orca said:"
    spoken | sed 's/^/  /'
    exit 1
}

# Now and then Orca's shutdown hangs, so it is given ten seconds before it
# is killed.
stop_orca() {
    session_runs "$orca_pid" || { echo "FAIL: Orca ended before it was asked to"; exit 1; }
    kill "$orca_pid"
    wait_while_runs 10 "$orca_pid" || true
}
