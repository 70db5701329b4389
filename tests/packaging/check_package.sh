#!/usr/bin/env bash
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
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/16x16/apps/$app_id.png
./usr/share/icons/hicolor/24x24/apps/$app_id.png
./usr/share/icons/hicolor/256x256/apps/$app_id.png
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/48x48/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/metainfo/$app_id.metainfo.xml
LIST
diff -u expected files

# It depends on the Qt it was built with, and recommends the form's fonts
# and Qt's Wayland plugin.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6'
[ "$(dpkg-deb -f "$deb" Recommends)" = "fonts-liberation2, qt6-wayland" ]

dpkg-deb -x "$deb" root
desktop-file-validate "root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --strict "root/usr/share/metainfo/$app_id.metainfo.xml"

# Started as its desktop entry says, from the unpacked package.
command=$(sed -n 's/^Exec=//p' "root/usr/share/applications/$app_id.desktop")
TELMARO_PROGRAM="$work/root/usr/bin/$command" "$here/../app/with_x_server.sh" "$real_program_test"
