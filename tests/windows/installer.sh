#!/usr/bin/env bash
# installer.sh SETUP.exe RUN_UNDER_WINE SCREENSHOT_CHECK.exe
# The installer under Wine, in the X server of DISPLAY and a fresh prefix:
# installed silently, the program started from where it was installed and
# shown in its start-up pose, then uninstalled silently.
set -euo pipefail
setup=$(realpath "$1")
run_under_wine=$2
screenshot_check=$3

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

installed="$WINEPREFIX/drive_c/Program Files/TELMARO"
wine "$setup" /S
wineserver -w
for file in telmaro.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll LICENSE; do
    [ -f "$installed/$file" ] || { echo "FAIL: $file was not installed"; exit 1; }
done
find "$WINEPREFIX/drive_c" -name 'TELMARO.lnk' | grep -q . || { echo "FAIL: no Start-menu entry"; exit 1; }
echo "installed into C:\\Program Files\\TELMARO, with a Start-menu entry"

(cd "$installed" && exec wine 'C:\Program Files\TELMARO\telmaro.exe') &
pids+=($!)
xdotool search --sync --name '^TELMARO$' >/dev/null
shown=
for _ in $(seq 50); do
    import -window root "$work/screen.png"
    if shown=$(env -u DISPLAY TELMARO_WINEPREFIX="$work/check-prefix" "$run_under_wine" "$screenshot_check" "$work/screen.png" 144 136 130 2>/dev/null | tr -d '\r'); then
        break
    fi
    shown=
    sleep 0.2
done
[ -n "$shown" ] || { echo "FAIL: the installed program did not show its start-up pose"; exit 1; }
echo "started from there: $shown"
xdotool key alt+F4
wait "${pids[0]}"
pids=()

# _?= runs the uninstaller in place, so that its end is the end of the removal.
wine 'C:\Program Files\TELMARO\uninstall.exe' /S '_?=C:\Program Files\TELMARO'
wineserver -w
[ ! -e "$installed/telmaro.exe" ] || { echo "FAIL: the uninstaller left the program"; exit 1; }
find "$WINEPREFIX/drive_c" -name 'TELMARO.lnk' | grep -q . && { echo "FAIL: the Start-menu entry stayed"; exit 1; }
echo "installer: all cases passed"
