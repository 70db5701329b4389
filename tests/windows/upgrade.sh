#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# upgrade.sh SETUP.exe VERSION OLDER_SETUP.exe OLDER_VERSION OLDER_ONLY_FILE
# Under Wine, in the X server of DISPLAY and a fresh prefix, the installer
# of release VERSION over an older release (OLDER_SETUP, a lower version with a file,
# OLDER_ONLY_FILE, that this release lacks) in a folder that also holds
# the user's own files: one release left, the user's files as they were.
# With TELMARO running, neither the installer nor the uninstaller changes a
# thing. The older installer over this release replaces it. Uninstalled at
# the end, nothing of either is left but the user's files.
set -euo pipefail
setup=$(realpath "$1")
this_version=$2
older_setup=$(realpath "$3")
older_version=$4
older_only=$5

source "$(dirname "$(realpath "$0")")/../support/session.sh"
on_exit '[ -d "$work/prefix" ] && { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }; true'
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1

folder="$WINEPREFIX/drive_c/Program Files/TELMARO"
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
start_menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TELMARO.lnk"

# run EXPECTED_STATUS WHAT COMMAND...: the Windows COMMAND, silently, and its
# end (no process left in the prefix but a running TELMARO's).
run() {
    local expected=$1 what=$2 status=0
    shift 2
    wine "$@" || status=$?
    [ "$status" = "$expected" ] || { echo "FAIL: $what ended with status $status, not $expected"; exit 1; }
}
settle() { wineserver -w; }
version() {
    wine reg query "$uninstall_keys\\TELMARO" /v DisplayVersion 2>/dev/null | tr -d '\r' | sed -n 's/^ *DisplayVersion *REG_SZ *//p'
}
entries() {
    wine reg query "$uninstall_keys" 2>/dev/null | tr -d '\r' | grep -ci telmaro || true
}
# What is in the folder, each file with its checksum.
contents() {
    (cd "$folder" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}
expect_release() {
    local version=$1 with_older_file=$2
    [ "$(version)" = "$version" ] || { echo "FAIL: the entry says '$(version)', not $version"; exit 1; }
    [ "$(entries)" = 1 ] || { echo "FAIL: $(entries) entries in the list of programs"; exit 1; }
    for file in telmaro.exe uninstall.exe Qt6Core.dll platforms/qwindows.dll THIRD-PARTY-NOTICES.txt; do
        [ -f "$folder/$file" ] || { echo "FAIL: $file is missing"; exit 1; }
    done
    if [ "$with_older_file" = yes ]; then
        [ -f "$folder/$older_only" ] || { echo "FAIL: $older_only, of release $older_version, is missing"; exit 1; }
    else
        [ ! -e "$folder/$older_only" ] || { echo "FAIL: $older_only of release $older_version stayed"; exit 1; }
    fi
    expect_user_files
}
expect_user_files() {
    [ "$(cat "$folder/thesis.txt")" = "my thesis" ] && [ "$(cat "$folder/notes/idea.txt")" = "an idea" ] ||
        { echo "FAIL: the user's files changed"; exit 1; }
}

echo "== release $older_version, then the user's files in its folder"
run 0 "the older installer" "$older_setup" /S
settle
mkdir -p "$folder/notes"
echo "my thesis" >"$folder/thesis.txt"
echo "an idea" >"$folder/notes/idea.txt"
expect_release "$older_version" yes
echo "release $older_version installed, with $older_only"

echo "== this release over it"
run 0 "this installer" "$setup" /S
settle
expect_release "$this_version" no
echo "one release left, $this_version: $older_only gone, the user's files as they were, one entry"

echo "== with TELMARO running"
start program wine 'C:\Program Files\TELMARO\telmaro.exe'
wait_for 120 "the program's window" xdotool search --name '^TELMARO$'
before=$(contents)
run 3 "the installer while TELMARO runs" "$setup" /S
# In place (_?=), so that its own status is the one seen: run from the
# list of programs, it hands over to a copy of itself. _?= takes the rest
# of the command line, unquoted: two arguments, which Wine joins by a space.
run 3 "the uninstaller while TELMARO runs" 'C:\Program Files\TELMARO\uninstall.exe' /S '_?=C:\Program' 'Files\TELMARO'
after=$(contents)
[ "$before" = "$after" ] || { echo "FAIL: the folder changed while TELMARO ran:"; diff <(echo "$before") <(echo "$after"); exit 1; }
expect_release "$this_version" no
echo "the installer and the uninstaller each stopped (status 3) and changed nothing"
wineserver -k
settle

echo "== the older installer over this release"
run 0 "the older installer over this release" "$older_setup" /S
settle
expect_release "$older_version" yes
echo "release $older_version in place of $this_version, one entry, the user's files as they were"

echo "== uninstalled"
run 0 "the uninstaller" 'C:\Program Files\TELMARO\uninstall.exe' /S
settle
left=$(cd "$folder" && find . | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = ". ./notes ./notes/idea.txt ./thesis.txt " ] || { echo "FAIL: the folder holds '$left'"; exit 1; }
expect_user_files
[ "$(entries)" = 0 ] || { echo "FAIL: an entry stayed in the list of programs"; exit 1; }
[ ! -e "$start_menu_entry" ] || { echo "FAIL: the Start-menu entry stayed"; exit 1; }
echo "nothing of either release left but the user's thesis.txt and notes\\idea.txt"
echo "upgrade: all cases passed"
