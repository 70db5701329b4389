#!/usr/bin/env bash
# installer.sh SETUP.exe RUN_UNDER_WINE SCREENSHOT_CHECK.exe
# The installer under Wine, in the X server of DISPLAY and a fresh prefix:
# installed silently, the program started from where it was installed and
# shown in its start-up pose, then uninstalled silently.
set -euo pipefail
setup=$(realpath "$1")
run_under_wine=$2
screenshot_check=$3

here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"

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
echo -n "started from there: "
expect_pose 144 136 130
xdotool key alt+F4
wait "${pids[0]}"
pids=()

# _?= runs the uninstaller in place, so that its end is the end of the removal.
wine 'C:\Program Files\TELMARO\uninstall.exe' /S '_?=C:\Program Files\TELMARO'
wineserver -w
[ ! -e "$installed/telmaro.exe" ] || { echo "FAIL: the uninstaller left the program"; exit 1; }
find "$WINEPREFIX/drive_c" -name 'TELMARO.lnk' | grep -q . && { echo "FAIL: the Start-menu entry stayed"; exit 1; }
echo "installer: all cases passed"
