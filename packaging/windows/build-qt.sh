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

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)  # the host tools must match
options=(
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
    # Core, Gui, Widgets and Test only.
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    # Debian's source has no tablet library.
    -DFEATURE_tabletevent=OFF
    # No OpenGL: every one of these, or the Windows plugin does not compile.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    # Direct2D stays (the DirectWrite font database needs it), but not 1.1.
    -DFEATURE_direct2d1_1=OFF
)
source "$here/../qt-cache.sh"
key=$(qt_cache_key "$version" "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)" "${options[@]}" "$(cat "$here/mingw-w64.cmake")")
qt_cache_begin "qt-windows-${version%%+*}-$key"

echo "Qt for Windows: fetching the source of qt6-base $version"
fetch_qt_source "$version"

echo "Qt for Windows: configuring and building (a few minutes on many cores, about 20 on two)"
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$fixed_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_FLAGS="${path_maps[*]}" -DCMAKE_CXX_FLAGS="${path_maps[*]}" \
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp \
    "${options[@]}" >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log"; exit 1; }
cmake --build "$work/build" --parallel >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }
rm -rf "$prefix"
DESTDIR="$work/install" cmake --install "$work/build" >/dev/null
mv "$work/install$fixed_prefix" "$prefix"
find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
keep_qt_attributions
touch "$prefix/.complete"
echo "Qt for Windows: ready in $prefix"
echo "$prefix" >&3
