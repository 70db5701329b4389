#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# check_package.sh BUILD_DIR REAL_PROGRAM_TEST
# Builds the Debian package from BUILD_DIR, checks its files and metadata,
# and starts the program it holds the way its desktop entry does, under the
# real-program test in a private X server.
set -euo pipefail
build=$(realpath "$1")
real_program_test=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
app_id=org.telmaro.Telmaro

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1 || { cat cpack.log; exit 1; }
deb=$(ls "$work"/telmaro_*.deb)
echo "package: $(basename "$deb")"

# The files: the program, its desktop entry, icon and metainfo, and nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >files
cat >expected <<LIST
./usr/bin/telmaro
./usr/share/applications/$app_id.desktop
./usr/share/doc/telmaro/changelog.gz
./usr/share/doc/telmaro/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/16x16/apps/$app_id.png
./usr/share/icons/hicolor/24x24/apps/$app_id.png
./usr/share/icons/hicolor/256x256/apps/$app_id.png
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/48x48/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/telmaro.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
diff -u expected files

# It depends on the Qt it was built with, and recommends the form's fonts,
# Qt's translations and its Wayland plugin.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6'
[ "$(dpkg-deb -f "$deb" Recommends)" = "fonts-liberation2, qt6-translations-l10n, qt6-wayland" ]

# Debian's own checker has nothing to say but notes. Its AppStream check
# (Debian 13's lintian has one) is run below on its own, where the one
# warning, that the program has no homepage to name, can be told from any
# other; Debian 12's lintian knows no such tag to leave out.
lintian_status=0
lintian --pedantic --fail-on error "$deb" >lintian.log 2>&1 || lintian_status=$?
grep -v 'running with root privileges' lintian.log || true
[ "$lintian_status" -eq 0 ] || { echo "lintian found errors"; exit 1; }
if grep -E '^W:' lintian.log | grep -v ': appstream-metadata-validation-failed'; then
    echo "lintian found warnings"
    exit 1
fi

dpkg-deb -x "$deb" root
desktop-file-validate "root/usr/share/applications/$app_id.desktop"
# AppStream finds nothing wrong with the metainfo, the desktop entry and the
# icons together (what lintian asks it), but that there is no homepage to
# name, which AppStream 1.0 warns of; 0.16 knows no <developer> yet, and
# says so as a note.
appstreamcli validate-tree --no-net root >appstream.log 2>&1 || true
sed 's/^/  /' appstream.log
grep -q 'Validation' appstream.log || { echo "FAIL: AppStream did not validate the tree"; exit 1; }
if grep -E '^[EW]:' appstream.log | grep -v ' url-homepage-missing$'; then
    echo "FAIL: AppStream found more than the missing homepage"
    exit 1
fi

# One version everywhere: the package, the program, the metainfo, the manual.
version=$(dpkg-deb -f "$deb" Version)
[ "$(root/usr/bin/telmaro --version)" = "telmaro $version" ]
grep -q "<release version=\"$version\"" "root/usr/share/metainfo/$app_id.metainfo.xml"
zcat root/usr/share/man/man1/telmaro.1.gz | grep -q "^\.TH TELMARO 1 .* \"telmaro $version\""
zcat root/usr/share/doc/telmaro/changelog.gz | head -n 1 | grep -q "^telmaro ($version)"

# The manual renders without a warning and names every option of --help.
man_page=root/usr/share/man/man1/telmaro.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man warns: $warnings"; exit 1; }
MANWIDTH=80 man -l "$man_page" >manual 2>/dev/null
root/usr/bin/telmaro --help | grep -E '^  -' | grep -oE '(^  |, )-[-a-z]+' | sed 's/^[ ,]*//' >options
[ -s options ] || { echo "--help lists no options"; exit 1; }
while read -r option; do
    grep -qE -- "(^|[ ,])$option( |,|$)" manual || { echo "the manual does not name $option"; exit 1; }
done <options
echo "manual names: $(tr '\n' ' ' <options)"

# Started as its desktop entry says, from the unpacked package.
command=$(sed -n 's/^Exec=//p' "root/usr/share/applications/$app_id.desktop")
TELMARO_PROGRAM="$work/root/usr/bin/$command" "$here/../app/with_x_server.sh" "$real_program_test"
