#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# installer.sh SETUP.exe RUN_UNDER_WINE SCREENSHOT_CHECK.exe
# The installer under Wine, in the X server of DISPLAY and a fresh prefix:
# installed silently where it goes by default, the program started from
# there and shown in its start-up pose, then uninstalled silently; and
# installed into a folder that already holds a user's own file and folder,
# which the uninstaller leaves as they were.
set -euo pipefail
setup=$(realpath "$1")
run_under_wine=$2
screenshot_check=$3

here=$(dirname "$(realpath "$0")")
source "$here/wine_session.sh"

drive_c="$WINEPREFIX/drive_c"
# Every user's Start menu, not the installing user's own.
start_menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TELMARO.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TELMARO'

# install [FOLDER]: silently, into FOLDER (a Windows path) if given.
install() {
    wine "$setup" /S ${1:+"/D=$1"}
    wineserver -w
}
# uninstall FOLDER: silently, as from the uninstall entry: the uninstaller
# runs from a copy of itself, so that it can remove itself too, and its end
# is when the prefix has no process left.
uninstall() {
    wine "$1\\uninstall.exe" /S
    wineserver -w
}
registry_value() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
expect_installed() {
    local folder=$1 file
    for file in telmaro.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll LICENSE.txt THIRD-PARTY-NOTICES.txt; do
        [ -f "$folder/$file" ] || { echo "FAIL: $file was not installed"; exit 1; }
    done
    [ -f "$start_menu_entry" ] || { echo "FAIL: no Start-menu entry for all users"; find "$drive_c" -name 'TELMARO.lnk'; exit 1; }
}
expect_uninstalled() {
    [ ! -e "$start_menu_entry" ] || { echo "FAIL: the Start-menu entry stayed"; exit 1; }
    [ -z "$(registry_value DisplayName)" ] || { echo "FAIL: the uninstall entry stayed"; exit 1; }
}

echo "== where it goes by default"
installed="$drive_c/Program Files/TELMARO"
install
expect_installed "$installed"
[ "$(registry_value InstallLocation)" = 'C:\Program Files\TELMARO' ] ||
    { echo "FAIL: InstallLocation is '$(registry_value InstallLocation)'"; exit 1; }
size=$(registry_value EstimatedSize)
[ -n "$size" ] && [ $((size)) -gt 1000 ] || { echo "FAIL: EstimatedSize is '$size'"; exit 1; }
echo "installed into C:\\Program Files\\TELMARO ($((size)) kB), with a Start-menu entry for all users"

start installed sh -c 'cd "$1" && exec wine "C:\\Program Files\\TELMARO\\telmaro.exe"' - "$installed"
installed_pid=$started
# Asked again and again rather than with --sync: xdotool walks every
# window, and one that Wine destroys during the walk ends it with BadWindow.
wait_for 120 "the program's window" xdotool search --name '^TELMARO$'
echo -n "started from there: "
expect_pose 144 136 130
xdotool key alt+F4
wait "$installed_pid"

uninstall 'C:\Program Files\TELMARO'
[ ! -e "$installed" ] || { echo "FAIL: the uninstaller left something behind:"; find "$installed"; exit 1; }
expect_uninstalled
echo "uninstalled: the folder, the Start-menu entry and the uninstall entry are gone"

echo "== into a folder of the user's"
mine="$drive_c/MyData"
mkdir -p "$mine/notes"
echo "my thesis" >"$mine/thesis.txt"
echo "an idea" >"$mine/notes/idea.txt"
install 'C:\MyData'
expect_installed "$mine"
uninstall 'C:\MyData'
expect_uninstalled
left=$(cd "$mine" && find . | sort | tr '\n' ' ')
[ "$left" = ". ./notes ./notes/idea.txt ./thesis.txt " ] || { echo "FAIL: the folder holds '$left' after the uninstall"; exit 1; }
[ "$(cat "$mine/thesis.txt")" = "my thesis" ] && [ "$(cat "$mine/notes/idea.txt")" = "an idea" ] ||
    { echo "FAIL: the user's files changed"; exit 1; }
echo "uninstalled: the user's thesis.txt and notes\\idea.txt are as they were, and nothing else is left"
echo "installer: all cases passed"
