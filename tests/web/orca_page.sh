#!/usr/bin/env bash
# orca_page.sh SITE [de]
# What the Orca screen reader says of the page in Chromium, over AT-SPI,
# from its debug log: when the page has loaded, its title and the focused
# box with its value; after an Up key, the box's new value, once; after
# Tab, the next box. With "de", the browser and Orca in German, and the
# picture's description (reviewed as on the desktop) in German. Run it
# under with_x_server.sh --window-manager and with_accessibility_bus.sh.
set -euo pipefail
site=$1 language=${2:-en}
here=$(dirname "$(realpath "$0")")
source "$here/../support/session.sh"
source "$here/../app/orca_session.sh"

if [ "$language" = de ]; then
    speaking=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC LANG=de_DE.UTF-8)
    browser_language=de-DE
else
    speaking=(env LANG=C.UTF-8)
    browser_language=en-US
fi
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start site /usr/bin/python3 "$here/../../packaging/web/serve.py" "$site" "$port"
wait_for 30 "the site's server" /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')"

start_orca "${speaking[@]}"
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
# Chromium with its renderer's accessibility on, as it is when it finds a
# screen reader at start-up.
start chromium "${speaking[@]}" "${TELMARO_CHROMIUM:-chromium}" "${sandbox[@]}" --force-renderer-accessibility \
    --user-data-dir="$work/chromium" --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --disable-gpu --enable-unsafe-swiftshader --ozone-platform=x11 --lang="$browser_language" \
    --window-size=1000,760 "http://127.0.0.1:$port/"

expect_announcement "Angle A 144 spin button"
xdotool key Up
sleep 2
xdotool key Tab
sleep 2
xdotool key --delay 30 Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
sleep 3
xdotool key 9 0
sleep 2
/usr/bin/python3 /var/tmp/probe/setval.py
sleep 2
spoken
