#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# orca_page.sh SITE [en|de] [chromium|firefox]
# What the Orca screen reader says of the page in Chromium (or Firefox),
# over AT-SPI, from its debug log: when the page has loaded, its title
# and the focused box with its value; after an Up key, the box's new
# value; a first move to angle B in browse mode, back to focus mode there
# and Up: B's new value; after Tab, the next box; after twenty quick steps, the value
# reached, without a number for each step; after a number typed and
# confirmed, that number, and after Up then, the next; never a word of
# the readouts. With "de", the browser and Orca in German. Run it under
# with_x_server.sh --window-manager and with_accessibility_bus.sh.
set -euo pipefail
site=$1 language=${2:-en} browser=${3:-chromium}
here=$(dirname "$(realpath "$0")")
source "$here/../app/orca_session.sh"

# Whether Orca has said, since utterance FROM, one holding each WORD.
has_words_since() {
    local from=$1
    shift
    spoken | tail -n +"$((from + 1))" | as_words | {
        while IFS= read -r utterance; do
            for word in "$@"; do
                [[ " $utterance " == *" $word "* ]] || continue 2
            done
            exit 0
        done
        exit 1
    }
}

if [ "$language" = de ]; then
    speaking=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC LANG=de_DE.UTF-8)
    browser_language=de-DE
else
    speaking=(env LANG=C.UTF-8)
    browser_language=en-US
fi
# On a port the server takes itself: one found free and handed over could
# be another's by the time the server asked for it.
start site /usr/bin/python3 "$here/../../web/serve.py" "$site" 0
wait_for 30 "the site's server" grep -q "http://127.0.0.1:[0-9]*/" "$work/site.log"
port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/site.log")

start_orca "${speaking[@]}"
if [ "$browser" = chromium ]; then
    sandbox=()
    [ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
    # Chromium with its renderer's accessibility on, as it is when it finds
    # a screen reader at start-up.
    start browser "${speaking[@]}" "${TELMARO_CHROMIUM:-$(command -v chromium)}" "${sandbox[@]}" --force-renderer-accessibility \
        --user-data-dir="$work/chromium" --no-first-run --disable-background-networking --disable-component-update \
        --disable-sync --lang="$browser_language" \
        --window-size=1000,760 "http://127.0.0.1:$port/"
else
    # Firefox finds the screen reader on the bus by itself; a profile that
    # opens no page of its own.
    mkdir -p "$work/firefox"
    cat >"$work/firefox/user.js" <<EOF
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("intl.accept_languages", "$browser_language");
EOF
    start browser "${speaking[@]}" "${TELMARO_FIREFOX:-$(command -v firefox-esr)}" -no-remote -new-instance -profile "$work/firefox" \
        --window-size=1000,760 "http://127.0.0.1:$port/"
fi

# Loaded: the page by its title, then the focused box by its name, kind
# and value (the words for kinds are Orca's, in its language).
wait_for 60 "Orca announcing the page" has_words TELMARO
wait_for 30 "Orca announcing the focused box" has_words Angle A 144
# Whether CHECK, a Python expression, holds of the page as AT-SPI gives it
# (where Orca reads it): of page, its document, with walk(node), node and
# all below it, and the script's further arguments as args.
page_holds() {
    /usr/bin/python3 -c '
import pyatspi, sys
def document(node, depth=0):
    if node is None or depth > 30:
        return None
    if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB and node.name == "TELMARO":
        return node
    return next(filter(None, (document(child, depth + 1) for child in node)), None)
def walk(node, depth=0):
    if node is None or depth >= 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)
try:
    pages = [page for page in (document(app) for app in pyatspi.Registry.getDesktop(0) if app is not None) if page]
    held = bool(pages) and eval(sys.argv[1], {"pyatspi": pyatspi, "page": pages[0], "walk": walk, "args": sys.argv[2:]})
    sys.exit(0 if held else 1)
except Exception:
    sys.exit(1)  # the tree changed under the walk
' "$@"
}
# The keys are the form's once the page has started (its loading note
# gone): Orca may tell the box a moment before.
wait_for 30 "the page's start" page_holds 'not any(n.getRole() == pyatspi.ROLE_STATUS_BAR for n in walk(page))'
# A reader's first move: in browse mode (Orca+A) down to angle B, and back
# to focus mode there; the keys then go to B, not to the box that had them,
# and Orca tells B's new value. Then Shift+Tab back to A.
# (Orca 48 walks through A's part before B's, and says neither's value.)
switch_mode() {
    local before message
    before=$(spoken | wc -l)
    # What Orca says of the switch, in its own words and language.
    message=$("${speaking[@]}" /usr/bin/python3 -c "from orca import messages; print(messages.MODE_${1^^})")
    press Insert a
    # shellcheck disable=SC2086  # the message's words, each one
    wait_for 30 "Orca switching to $1 mode ($message)" has_words_since "$before" $message
}
# Whether the page's focus, as AT-SPI tells it, is on the part named NAME:
# the focused object, or the one it points at.
focus_on() {
    page_holds 'args[0] in [n.name for n in walk(page) if n.getState().contains(pyatspi.STATE_FOCUSED)]' "$1"
}
switch_mode browse
walked=$(spoken | wc -l)
for _ in 1 2 3; do
    mark=$(spoken | wc -l)
    xdotool key Down
    wait_for 30 "Orca answering Down in browse mode" said_more_than "$mark"
    has_words_since "$mark" Angle B && break
done
wait_for 1 "Orca reaching angle B in browse mode" has_words_since "$walked" Angle B
switch_mode focus
# Orca gives the focus to the part it is on as it switches (B's); the key
# is for B once the page has moved the form's focus there.
wait_for 30 "the focus on angle B after the switch" focus_on "Angle B"
mark=$(spoken | wc -l)
xdotool key Up
expect_announcement 137
xdotool key Down
expect_announcement 136
mark=$(spoken | wc -l)
xdotool key shift+Tab
wait_for 30 "Orca announcing angle A again" has_words_since "$mark" Angle A 144
xdotool key Up
expect_announcement 145
xdotool key Tab
wait_for 30 "Orca announcing the next box" has_words_since "$mark" Angle B 136
mark=$(spoken | wc -l)
xdotool key Up
expect_announcement 137
before=$mark
# Twenty steps as fast as a held arrow's repeats: the new value, and not
# a number for every step.
xdotool key --delay 30 Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
expect_announcement 157
numbers=$(spoken | tail -n +"$((before + 1))" | grep -cE '^[0-9]+\.?$' || true)
if [ "$numbers" -gt 10 ]; then
    echo "FAIL: $numbers values spoken for 20 steps"
    spoken | tail -n +"$((before + 1))" | sed 's/^/  /'
    exit 1
fi
# A number typed and confirmed, then a step from it (Qt moves the caret
# of its text field as it types).
mark=$(spoken | wc -l)
xdotool key ctrl+a
xdotool type --delay 50 90
xdotool key Return
wait_for 30 "Orca announcing the typed value" has_words_since "$mark" 90
mark=$(spoken | wc -l)
xdotool key Up
wait_for 30 "Orca announcing the value after the typed one" has_words_since "$mark" 91
# The readouts changed with every step and were never spoken of.
if spoken | grep -nE '78[.,]22|56[.,]45|77[.,]75|57[.,]81'; then
    echo "FAIL: Orca spoke of the readouts"
    exit 1
fi
stop_orca
echo "Orca said:"
spoken | sed 's/^/  /'
echo "orca in the page ($language, $browser): all cases passed"
