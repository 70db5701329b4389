#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/screenshot.sh [PROGRAM] [OUTPUT]
# Remakes the README's screenshot: starts the program in a private X server
# with a window manager and captures its window, frame included, in the
# start-up pose. Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/test/app/telmaro}")
output=$(realpath -m "${2:-docs/screenshot.png}")
command -v import >/dev/null || { echo "screenshot.sh needs ImageMagick's import" >&2; exit 1; }

tests/app/with_x_server.sh --window-manager bash -c '
    "$1" &
    pid=$!
    xdotool search --sync --onlyvisible --name "^TELMARO$" >/dev/null
    sleep 1
    # The outer frame stands at 251, 276 and measures 625 x 443.
    import -window root -crop 625x443+251+276 +repage "$2"
    kill "$pid"
' screenshot "$program" "$output"
echo "wrote $output"
