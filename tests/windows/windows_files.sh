#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# windows_files.sh ZIP INSTALLER OBJDUMP
# What a Windows user downloads: the zip holds the folder as it should be,
# each program and library without debugging information, the program with
# its manifest, the notices beside the licence, and no more than it needs.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/session.sh"
zip=$(realpath "$1")
installer=$(realpath "$2")
objdump=$3

unzip -q "$zip" -d "$work"
folder="$work/TELMARO"
(cd "$folder" && find . -type f | sort) >"$work/files"
# One native style plugin, under the name of its Qt: qwindowsvistastyle in
# Qt 6.4, qmodernwindowsstyle in Qt 6.8.
style=$(grep -x '\./styles/q[a-z]*style\.dll' "$work/files" || true)
[ "$(printf '%s' "$style" | grep -c .)" -eq 1 ] || { echo "FAIL: not one style plugin: ${style:-none}"; exit 1; }
cat >"$work/expected" <<LIST
./LICENSE.txt
./Qt6Core.dll
./Qt6Gui.dll
./Qt6Widgets.dll
./THIRD-PARTY-NOTICES.txt
./libgcc_s_seh-1.dll
./libstdc++-6.dll
./libwinpthread-1.dll
./platforms/qwindows.dll
$style
./telmaro.exe
./translations/qtbase_de.qm
./translations/qtbase_fr.qm
LIST
diff -u "$work/expected" "$work/files" || { echo "FAIL: the folder's files"; exit 1; }

for binary in $(cd "$folder" && find . -name '*.exe' -o -name '*.dll' | sort); do
    if "$objdump" -h "$folder/$binary" | grep -q '\.debug_'; then
        echo "FAIL: $binary carries debugging information"
        exit 1
    fi
done
echo "every program and library stripped"

# The manifest is stored as it is written.
grep -q 'requestedExecutionLevel level="asInvoker"' "$folder/telmaro.exe" || { echo "FAIL: no asInvoker manifest"; exit 1; }
grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' "$folder/telmaro.exe" || { echo "FAIL: the manifest names no Windows 10"; exit 1; }
echo "manifest: asInvoker, supported Windows versions declared"

for name in "GNU LESSER GENERAL PUBLIC LICENSE" "GCC RUNTIME LIBRARY EXCEPTION" "winpthreads" "qt6-base"; do
    grep -q "$name" "$folder/THIRD-PARTY-NOTICES.txt" || { echo "FAIL: the notices lack $name"; exit 1; }
done
echo "notices: Qt (LGPL-3 and its source), the GCC runtime, winpthreads"

# Stripped, the folder is about 25 MB, the zip 11 and the installer 8.5;
# with debugging information they were 48, 17.5 and 13.
kib=$(du -sk --apparent-size "$folder" | cut -f1)
zip_kib=$(( $(stat -c %s "$zip") / 1024 ))
installer_kib=$(( $(stat -c %s "$installer") / 1024 ))
echo "folder ${kib} KiB, zip ${zip_kib} KiB, installer ${installer_kib} KiB"
[ "$kib" -lt 30000 ] && [ "$zip_kib" -lt 13000 ] && [ "$installer_kib" -lt 10000 ] ||
    { echo "FAIL: larger than a stripped folder is"; exit 1; }
