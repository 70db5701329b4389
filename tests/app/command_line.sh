#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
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

# In English unless a case says otherwise, whatever the caller's language.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG)

# --help and --version answer with no display at all.
expect 0 "^telmaro $version\$" 0 "${no_display[@]}" "$program" --version
expect 0 "^telmaro $version\$" 0 "${no_display[@]}" "$program" -v
expect 0 '^Usage: telmaro' 0 "${no_display[@]}" "$program" --help
expect 0 '^  -platform NAME' 0 "${no_display[@]}" "$program" -h

# What cannot be written is told on the other stream, with status 1: a
# full disk, a closed output, a full standard error.
expect_write_error() {
    local where=$1 why=$2
    shift 2
    [ "$(wc -l <"$work/$where")" -eq 1 ] && grep -qx "telmaro: write error: $why" "$work/$where" ||
        fail "$* told no write error on std$where: $(cat "$work/out" "$work/err")"
}
for answer in --help --version; do
    "${no_display[@]}" "$program" "$answer" >/dev/full 2>"$work/err"
    [ $? -eq 1 ] || fail "$answer to a full disk did not end with 1"
    expect_write_error err "No space left on device" "$answer >/dev/full"
    "${no_display[@]}" "$program" "$answer" 2>"$work/err" >&-
    [ $? -eq 1 ] || fail "$answer to a closed output did not end with 1"
    expect_write_error err "Bad file descriptor" "$answer >&-"
done
"${no_display[@]}" "$program" --frobnicate >"$work/out" 2>/dev/full
[ $? -eq 1 ] || fail "a refusal to a full standard error did not end with 1"
expect_write_error out "No space left on device" "--frobnicate 2>/dev/full"
"${no_display[@]}" "$program" 2>/dev/full >"$work/out"
[ $? -eq 1 ] || fail "no display, told to a full standard error, did not end with 1"
expect_write_error out "No space left on device" "no display 2>/dev/full"

# No display: one short line that says what to set, status 1, never an
# abort, and nothing of the libraries' own (libwayland writes its complaint
# about a missing runtime folder straight to the standard error).
expect_no_display() {
    expect 1 "^telmaro: no display could be opened: $1\$" 1 "${@:2}"
    [ "$(wc -L <"$work/err")" -le 100 ] || fail "the no-display line is longer than 100 characters: $(cat "$work/err")"
}
expect_no_display 'set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)' "${no_display[@]}" "$program"
expect_no_display "the X11 display ':77' did not answer" "${no_display[@]}" DISPLAY=:77 QT_QPA_PLATFORM=xcb "$program"
expect_no_display "the X11 display ':78' did not answer" "${no_display[@]}" DISPLAY=:77 QT_QPA_PLATFORM=xcb "$program" -display :78
expect_no_display "the Wayland display 'none' did not answer" \
    "${no_display[@]}" -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=none QT_QPA_PLATFORM=wayland "$program"
mkdir -m 700 "$work/runtime"
expect_no_display "the Wayland display 'wayland-0' did not answer" \
    "${no_display[@]}" DISPLAY=:77 XDG_RUNTIME_DIR="$work/runtime" "$program" -platform wayland
# A connection handed over in WAYLAND_SOCKET is all there is, runtime
# folder or not; one that is no connection (no such descriptor, a file)
# is told as such, whichever way Qt's plugin fails on it.
expect_no_display "the Wayland connection in WAYLAND_SOCKET ('99') did not answer" \
    "${no_display[@]}" -u XDG_RUNTIME_DIR WAYLAND_SOCKET=99 QT_QPA_PLATFORM=wayland "$program"
: >"$work/not-a-socket"
"${no_display[@]}" -u XDG_RUNTIME_DIR WAYLAND_SOCKET=5 QT_QPA_PLATFORM=wayland "$program" 5<"$work/not-a-socket" 2>"$work/err"
[ $? -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -qx "telmaro: no display could be opened: the Wayland connection in WAYLAND_SOCKET ('5') did not answer" "$work/err" ||
    fail "a file handed over in WAYLAND_SOCKET: $(cat "$work/err")"
# A window system that is not there is a mistake: named, with those there are.
expect 2 "^telmaro: no window system 'no-such-platform' here; there are: .*offscreen.*xcb" 1 \
    "${no_display[@]}" "$program" -platform no-such-platform
expect 2 "^telmaro: no window system 'bogus' here" 1 "${no_display[@]}" DISPLAY=:77 QT_QPA_PLATFORM=bogus "$program"
# -platform takes a list, as QT_QPA_PLATFORM does: tried in turn, and the
# first one's problem told where none can be had.
expect_no_display 'set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)' "${no_display[@]}" -u XDG_RUNTIME_DIR "$program" -platform 'xcb;wayland'
expect 2 "^telmaro: no window system 'bogus' here" 1 "${no_display[@]}" "$program" -platform 'bogus;xcb'

# Qt's own options keep working: -platform offscreen (for tests, not
# offered to users) opens the window there, and the program runs until it
# is stopped; so do the spellings with two dashes and with an equals sign.
for arguments in "-platform offscreen" "--platform offscreen" "-platform offscreen -style=Fusion -reverse" \
                 "-platform wayland;offscreen" "-platform offscreen -stylesheet=$work/none.qss -qmljsdebugger=port:0"; do
    # shellcheck disable=SC2086
    timeout 3 "${no_display[@]}" XDG_RUNTIME_DIR="$work/runtime" "$program" $arguments >"$work/out" 2>&1
    [ $? -eq 124 ] || fail "$arguments did not keep running: $(cat "$work/out")"
done

# Every option of Qt's with a value, all at once: none refused, and the
# program runs.
timeout 3 "${no_display[@]}" XDG_RUNTIME_DIR="$work/runtime" "$program" -platform offscreen \
    -platformpluginpath "$work" -platformtheme none -plugin none -qwindowgeometry 625x443+10+10 -geometry 625x443 \
    -qwindowtitle TELMARO -title TELMARO -qwindowicon "$work/none.png" -icon "$work/none.png" -display :77 \
    -name telmaro -visual default -style Fusion -stylesheet "$work/none.qss" -session test -qmljsdebugger port:0 \
    >"$work/out" 2>&1
[ $? -eq 124 ] || fail "Qt's options with their values did not keep the program running: $(head -c 300 "$work/out")"

# Mistakes are named as what they are, with status 2, before any window
# system is touched: the same with no display, with one that does not
# answer, and with one that works.
for display in "${no_display[*]}" "${no_display[*]} DISPLAY=:77 QT_QPA_PLATFORM=xcb" \
               "${no_display[*]} XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen"; do
    read -r -a environment <<<"$display"
    expect 2 "^telmaro: unknown option '--frobnicate'; 'telmaro --help' lists the options\$" 1 "${environment[@]}" "$program" --frobnicate
    expect 2 "^telmaro: unknown option '-x'" 1 "${environment[@]}" "$program" -x
    expect 2 "^telmaro: unexpected argument 'foo'" 1 "${environment[@]}" "$program" foo
    # Every option of Qt's that the program knows, as the last argument:
    # those that take a value want one, and a flag takes none.
    for option in -platform -platformpluginpath -platformtheme -plugin -qwindowgeometry -geometry -qwindowtitle \
                  -title -qwindowicon -icon -display -name -visual -style -stylesheet -session -qmljsdebugger \
                  --platform; do
        expect 2 "^telmaro: option '$option' needs a value" 1 "${environment[@]}" "$program" "$option"
    done
    expect 2 "^telmaro: option '-platform' needs a value" 1 "${environment[@]}" "$program" -platform ''
    expect 2 "^telmaro: option '--platform' needs a value" 1 "${environment[@]}" "$program" --platform=
    # Qt reads its options' values from the next argument only (but for
    # -style=, -stylesheet= and -qmljsdebugger=): written with an equals
    # sign, Qt would pass over what is read here.
    # (Within a deadline: taken, they would open the window and run.)
    expect 2 "^telmaro: option '-display' takes its value as the next argument ('-display :71'); " 1 \
        timeout 10 "${environment[@]}" "$program" -display=:71
    expect 2 "^telmaro: option '-platform' takes its value as the next argument ('-platform nosuch')" 1 \
        timeout 10 "${environment[@]}" "$program" -platform=nosuch
    expect 2 "^telmaro: option '--platformpluginpath' takes its value" 1 \
        timeout 10 "${environment[@]}" "$program" --platformpluginpath=/x
    expect 2 "^telmaro: option '-display' needs a value" 1 timeout 10 "${environment[@]}" "$program" -display=
    for option in -reverse -nograb -dograb -testability -qdebug -qdevel -widgetcount --help -h --version -v; do
        expect 2 "^telmaro: option '$option' takes no value" 1 "${environment[@]}" "$program" "$option=1"
    done
    expect 2 "^telmaro: unknown option '--bogus'" 1 "${environment[@]}" "$program" --help --bogus
done

# In the user's language (more in command_line_languages.sh): a missing
# display, and the first of the user's languages that the program has
# wins; English first means English.
expect 1 "^telmaro: es konnte keine Anzeige geöffnet werden: setzen Sie DISPLAY (X11) oder WAYLAND_DISPLAY (Wayland)\$" 1 \
    "${no_display[@]}" LANG=de_DE.UTF-8 "$program"
expect 2 "^telmaro: option inconnue" 1 "${no_display[@]}" LANGUAGE=pt:fr:de LANG=de_DE.UTF-8 "$program" -x
expect 2 "^telmaro: kein Fenstersystem »bogus« vorhanden; vorhanden sind: .*xcb" 1 \
    "${no_display[@]}" LANG=de_DE.UTF-8 "$program" -platform bogus
nb=$'\xc2\xa0'
expect 1 "^telmaro: aucun affichage n'a pu être ouvert${nb}: l'affichage Wayland «${nb}wayland-0${nb}» n'a pas répondu\$" 1 \
    "${no_display[@]}" LANG=fr_FR.UTF-8 XDG_RUNTIME_DIR="$work/runtime" "$program" -platform wayland
expect 2 "^telmaro: unknown option '-x'" 1 "${no_display[@]}" LANGUAGE=en:de LANG=de_DE.UTF-8 "$program" -x

if [ "$failures" -eq 0 ]; then
    echo "command line: all cases passed"
else
    exit 1
fi
