#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/windows/build-qt.sh: prints the folder of a Qt for Windows,
# built from Debian's own qt6-base source with Debian's mingw-w64, and makes
# it first if the cache lacks it. The cache lives outside the repository
# (TELMARO_CACHE, else ~/.cache/telmaro), one folder per Qt version and set
# of configure options, so a change of either builds a new one.
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/../qt-cache.sh"
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)  # the host tools must match
options=(
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
    # Core, Gui, Widgets and Test only.
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    $(qt_features_off "${qt_unreached[@]}")
    # Debian's source has no tablet library.
    -DFEATURE_tabletevent=OFF
    # No OpenGL: every one of these, or the Windows plugin does not compile.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    # Direct2D stays (the DirectWrite font database needs it), but not 1.1.
    -DFEATURE_direct2d1_1=OFF
)
key=$(qt_cache_key "$version" "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)" "${options[@]}" "$(cat "$here/mingw-w64.cmake")")
qt_cache_begin "qt-windows-${version%%+*}-$key"

echo "Qt for Windows: fetching the source of qt6-base $version"
fetch_qt_source "$version"
qt_build "Qt for Windows" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp \
    -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp "${options[@]}"
find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
qt_cache_end "Qt for Windows"
