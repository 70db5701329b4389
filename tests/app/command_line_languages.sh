#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# command_line_languages.sh COMMAND...
# The command line's answers in the user's language, whole lines, accents
# and no-break spaces as they are written: COMMAND is the program, or a
# runner and the program (the Windows program under Wine, whose lines end
# with a carriage return).
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect LANG STATUS STREAM LINE ARGUMENTS...: run in the language LANG, the
# program exits with STATUS and writes LINE to STREAM (out or err).
expect() {
    local lang=$1 status=$2 stream=$3 line=$4
    shift 4
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "${command[@]}" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$status" ] || { echo "FAIL: $lang $* exited $got, not $status"; failures=$((failures + 1)); }
    tr -d '\r' <"$work/$stream" | grep -qxF -- "$line" ||
        { echo "FAIL: $lang $* wrote no line '$line' to std$stream:"; cat "$work/$stream"; failures=$((failures + 1)); }
}
command=("$@")

expect C 0 out 'Usage: telmaro [OPTION]...' --help
expect C 2 err "telmaro: unknown option '--frobnicate'; 'telmaro --help' lists the options" --frobnicate
expect de_DE.UTF-8 0 out 'Aufruf: telmaro [OPTION]...' --help
expect de_DE.UTF-8 0 out 'Rückgabewert: 0, wenn das Fenster geschlossen wird, 1, wenn keine Anzeige' --help
expect de_DE.UTF-8 2 err 'telmaro: unbekannte Option »--frobnicate«; »telmaro --help« zeigt die Optionen' --frobnicate
# French puts a no-break space before its colons and inside its quotation marks.
nb=$'\xc2\xa0'
expect fr_FR.UTF-8 0 out "Usage${nb}: telmaro [OPTION]..." --help
expect fr_FR.UTF-8 2 err "telmaro: option inconnue «${nb}--frobnicate${nb}»${nb}; «${nb}telmaro --help${nb}» liste les options" --frobnicate
expect de_DE.UTF-8 2 err 'telmaro: Option »--version« nimmt keinen Wert; »telmaro --help« zeigt die Optionen' --version=1
expect fr_FR.UTF-8 2 err "telmaro: l'option «${nb}-display${nb}» nécessite une valeur${nb}; «${nb}telmaro --help${nb}» liste les options" -display

# A terminal's 80 columns hold every line of the help, in every language.
for lang in C de_DE.UTF-8 fr_FR.UTF-8; do
    widest=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "${command[@]}" --help 2>/dev/null | tr -d '\r' |
             python3 -c 'import sys; print(max(len(line) for line in sys.stdin.read().splitlines()))')
    [ "$widest" -le 80 ] || { echo "FAIL: $lang --help has a line of $widest characters"; failures=$((failures + 1)); }
done

if [ "$failures" -eq 0 ]; then
    echo "command line in every language: all cases passed"
else
    exit 1
fi
