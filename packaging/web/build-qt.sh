#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TELMARO contributors
# SPDX-License-Identifier: MIT
# packaging/web/build-qt.sh: prints the folder of a Qt for the browser
# (WebAssembly), built from Debian's own qt6-base source with Debian's
# emscripten, and makes it first if the cache lacks it. The cache is the
# Windows one's (TELMARO_CACHE, else ~/.cache/telmaro), one folder per Qt
# version, emscripten version and set of configure options.
#
# Qt looks for an emscripten SDK's layout ($EMSDK/.emscripten and
# $EMSDK/upstream/emscripten); Debian's emscripten lives in /usr. The folder
# "emsdk" inside the printed one gives Qt that layout out of links, and
# builds against this Qt take EMSDK from there (packaging/web/env.sh).
set -euo pipefail
here=$(dirname "$(realpath "$0")")

source "$here/../qt-cache.sh"
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)  # the host tools must match
emscripten=$(dpkg-query -W -f='${Version}' emscripten)
options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # Small: the whole site is to stay a few megabytes.
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL=-Oz\ -DNDEBUG -DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz\ -DNDEBUG
    # Core, Gui, Widgets and Test only, on the browser's one thread.
    -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    $(qt_features_off "${qt_unreached[@]}" "${qt_unreached_but_by_windows_style[@]}")
    # Nor, on the browser's platform, its effects, sessions, settings, time
    # zones, gestures and shared memory: none is there for the form.
    $(qt_features_off effects sessionmanager settings mimetype_database timezone gestures sharedmemory systemsemaphore)
)
key=$(qt_cache_key "$version" "$emscripten" "${options[@]}")
qt_cache_begin "qt-web-${version%%+*}-$key"

mkdir -p "$prefix/emsdk/upstream/emscripten"
for entry in /usr/share/emscripten/* /usr/bin/em*; do
    ln -sf "$entry" "$prefix/emsdk/upstream/emscripten/"  # /usr/bin's win
done
printf "emsdk_path = '%s'\nEMSCRIPTEN_ROOT = 'upstream/emscripten'\n" "$prefix/emsdk" >"$prefix/emsdk/.emscripten"
source "$here/env.sh" "$prefix"

echo "Qt for the browser: fetching the source of qt6-base $version"
fetch_qt_source "$version"
qt_build "Qt for the browser" -DCMAKE_TOOLCHAIN_FILE="$EMSDK/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake" "${options[@]}"
qt_cache_end "Qt for the browser"
