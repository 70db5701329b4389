#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/screenshot.sh [PROGRAM] [OUTPUT]
# Remakes the README's screenshot: starts the program in a private X server
# with a window manager and captures its window, frame included, in the
# start-up pose, once two captures a moment apart are the same. Needs
# ImageMagick (apt-get install imagemagick), xwininfo and xprop (x11-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/test/app/telmaro}")
output=$(realpath -m "${2:-docs/screenshot.png}")
command -v import >/dev/null || { echo "screenshot.sh needs ImageMagick's import" >&2; exit 1; }

tests/app/with_x_server.sh --window-manager bash -c '
    set -euo pipefail
    "$1" &
    pid=$!
    trap "kill $pid" EXIT
    window=$(xdotool search --sync --onlyvisible --name "^TELMARO$" | head -n 1)
    # The outer frame, where the window manager put it: the window and the
    # frame'"'"'s extents around it.
    frame() {
        { xprop -id "$window" _NET_FRAME_EXTENTS; xwininfo -id "$window"; } |
            awk -F "[=,:]" "/_NET_FRAME_EXTENTS/ { l = \$2; r = \$3; t = \$4; b = \$5 }
                /Absolute upper-left X/ { x = \$2 } /Absolute upper-left Y/ { y = \$2 }
                /^ *Width:/ { w = \$2 } /^ *Height:/ { h = \$2 }
                END { printf \"%dx%d+%d+%d\", w + l + r, h + t + b, x - l, y - t }"
    }
    capture() { import -window root -crop "$(frame)" +repage "$1"; }
    for _ in $(seq 50); do
        capture "$2.1.png"
        sleep 0.2
        capture "$2"
        if cmp -s "$2.1.png" "$2"; then rm -f "$2.1.png"; exit 0; fi
    done
    rm -f "$2.1.png"
    echo "the window did not settle within 10 s" >&2
    exit 1
' screenshot "$program" "$output"
echo "wrote $output"
